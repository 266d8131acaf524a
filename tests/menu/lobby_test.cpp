// The networked game's room in the main menu: what it shows of the server's list, which of
// its requests go out, and where it leads when the match starts or the room is left from
// the other end.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "foundation/chat.h"
#include "foundation/game_room.h"
#include "foundation/scenes.h"
#include "foundation/translator.h"
#include "menu/invisible_main_menu.h"
#include "menu/lobby.h"
#include "menu/menu_setup.h"
#include "net/primitive_data.h"
#include "tests/fake_session.h"
#include "tests/menu/fake_network_game.h"
#include "tests/menu/menu_fixture.h"

namespace menu {
namespace {

using Kind = foundation::Enums::PacketType;
using Panel = InvisibleMainMenu::Panel;

// A message can carry its arguments in braces after its key: {0.1.0}{0.2.0} fills {0} and {1} in
// that order.
constexpr const char* TABLE = R"({"en": {"Messages": {"DifferentVersion": "Version {0} meets version {1}."}}})";

// Builds the real main menu on a fake networked game that is already connected. Tests change the
// fake room as the server would, run a frame, and read what the lobby shows and which packets it
// sent.
class LobbyTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    WriteAsset("translation.json", TABLE);
    foundation::GameInfo::GetGameConfig().language = "en";
    // The fake game hands out its room only while connected, so this comes before anything looks
    // for the room.
    game.connected = true;
    MenuSetup::Install(session, &game);
    foundation::Scenes::Register();
    engine::SceneManager::LoadScene(foundation::Scenes::MAIN_MENU);
    engine::Engine::TickFor(0.1);
    menu = engine::GameObject::FindObjectOfType<InvisibleMainMenu>();
    // A fatal failure here also keeps the test body from running, so the tests may use both
    // pointers unchecked.
    ASSERT_TRUE(menu && menu->lobby);
    lobby = menu->lobby.Get();
  }
  // Translator, scene builders and chat lines are static. The builders were installed with this
  // fixture's session and game, so they are cleared before those are destroyed.
  void TearDown() override {
    foundation::Translator::SetCurrent(nullptr);
    foundation::Scenes::ClearBuilders();
    foundation::ChatHistory::Clear();
    MenuFixture::TearDown();
  }
  // The room as the Join panel opens it.
  void Enter() {
    // The Join panel is opened first because leaving the room leads back to the panel it was
    // entered from.
    menu->OpenJoin();
    menu->OpenRoom();
    engine::Engine::Tick();
  }

  tests::FakeSession session;
  FakeNetworkGame game;
  // Refers to the room inside the fake game, so it has to be declared after it.
  FakeRoom& room = game.room;
  InvisibleMainMenu* menu = nullptr;
  Lobby* lobby = nullptr;
};

TEST_F(LobbyTest, TheStartIsTheLobbyHostsOnceTwoOrMoreAreAllReady) {
  struct Case {
    bool host;
    std::vector<bool> ready;
    bool shown;
  };
  // Shown for two ready players; hidden when one of three is not ready, when the host is alone,
  // and for a guest.
  for (const Case& c : {Case{true, {true, true}, true}, Case{true, {true, false, true}, false},
                        Case{true, {true}, false}, Case{false, {true, true}, false}}) {
    room.lobbyHost = c.host;
    room.own = 0;
    room.Seat(c.ready);
    room.sent.clear();
    Enter();
    EXPECT_EQ(lobby->StartShown(), c.shown) << c.host << " " << c.ready.size();
    // Called even when the button is hidden, to show that the lobby itself holds the request back.
    lobby->StartGame();
    EXPECT_EQ(room.sent.size(), c.shown ? 1u : 0u) << "a start goes out only when shown";
  }
}

TEST_F(LobbyTest, RowsShowTheServersListAndOnlyAllowedRequestsGoOut) {
  // The middle seat is the player's own and not ready, so the toggle below must ask for true.
  room.Seat({true, false, true});
  room.own = 1;
  Enter();
  std::vector<LobbyRow> rows = lobby->Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[1].own);
  EXPECT_FALSE(rows[0].removable) << "a guest removes nobody";
  EXPECT_FALSE(lobby->Ready());

  // A guest's kick is dropped, which leaves only the two packets after it.
  lobby->Kick(0);
  lobby->ToggleReady();
  lobby->ChangeColor();
  EXPECT_EQ(room.Kinds(), (std::vector<Kind>{Kind::PlayerReady, Kind::ChangePlayerColor}));
  // The fake server never answers, so the list still says not ready; the request alone carries the
  // new state.
  EXPECT_EQ(room.sent[0].MessageAs<net::PrimitiveData>()->ToBool(), true) << "the opposite of the server's mark";

  room.lobbyHost = true;
  room.sent.clear();
  rows = lobby->Rows();
  EXPECT_TRUE(rows[0].removable);
  EXPECT_FALSE(rows[1].removable) << "not one's own row";
  // The kick on one's own row is dropped, so the single packet names player 2.
  lobby->Kick(1);
  lobby->Kick(2);
  ASSERT_EQ(room.Kinds(), std::vector<Kind>{Kind::Kick});
  EXPECT_EQ(room.sent[0].MessageAs<net::PrimitiveData>()->ToByte(), 2);

  // The room's chat sends the line through the room, in the room only.
  ASSERT_TRUE(lobby->chat);
  EXPECT_TRUE(lobby->chat->enabled);
  room.sent.clear();
  lobby->chat->input = "hello";
  lobby->chat->Send();
  ASSERT_EQ(room.Kinds(), std::vector<Kind>{Kind::SendMessage});
  EXPECT_EQ(room.sent[0].MessageAs<net::PrimitiveData>()->ToText(), "hello");
  // Leaving disconnects the game, switches off the chat and returns to the Join panel.
  lobby->Leave();
  engine::Engine::Tick();
  EXPECT_FALSE(lobby->chat->enabled);
  EXPECT_EQ(menu->OpenPanel(), Panel::Join) << "back where the room was entered from";
  EXPECT_EQ(game.calls.back(), "disconnect");
}

TEST_F(LobbyTest, ARoomLeftFromTheOtherEndSaysWhyAndLeadsBack) {
  room.Seat({true, true});
  Enter();
  // From here the fake game has no room to give, and the next frame has to notice it. The reason
  // is handed out only once, as taking it empties it.
  game.connected = false;
  game.leaveReason = "Messages.DifferentVersion{0.1.0}{0.2.0}";
  engine::Engine::Tick();
  ASSERT_EQ(menu->OpenPanel(), Panel::Message);
  EXPECT_EQ(menu->MessageText(), "Version 0.1.0 meets version 0.2.0.");
  menu->CloseMessage();
  EXPECT_EQ(menu->OpenPanel(), Panel::Join);
}

TEST_F(LobbyTest, RulesComeFromTheServerAndOnlyTheHostsChangesGoBack) {
  room.Seat({true, true});
  room.rules.SetMaxRounds(7);
  Enter();
  lobby->OpenRules();
  ASSERT_TRUE(lobby->rules->IsOpen());
  // Opening the rules copies the server's 7 rounds into GameInfo, where the rules page finds them.
  EXPECT_EQ(foundation::GameInfo::GetGameRules().MaxRounds(), 7);
  // The guest's change is made on the page but never sent, and going back leaves the player in the
  // room.
  lobby->rules->ChangeMaxRounds(3);
  lobby->rules->Back();
  EXPECT_TRUE(room.sent.empty()) << "a guest changes nothing";
  EXPECT_TRUE(lobby->InRoom());

  room.lobbyHost = true;
  lobby->OpenRules();
  lobby->rules->ChangeMaxRounds(3);
  lobby->rules->Back();
  ASSERT_EQ(room.Kinds(), std::vector<Kind>{Kind::GameRules});
}

TEST_F(LobbyTest, AMatchBrokenOffShowsItsReasonInTheMessageWindow) {
  // Set before the scene loads, since the new menu shows a waiting error as it comes up.
  foundation::GameInfo::SetError(foundation::GameInfo::ErrorInfo("Messages.DifferentVersion{1}{2}"));
  engine::SceneManager::LoadScene(foundation::Scenes::MAIN_MENU);
  engine::Engine::TickFor(0.1);
  // Static state, cleared before the checks because a failing ASSERT would leave the test early
  // and hand the error on to the next one.
  foundation::GameInfo::SetError(std::nullopt);
  // Loading the scene again replaced the menu, so the pointer taken in SetUp no longer serves.
  menu = engine::GameObject::FindObjectOfType<InvisibleMainMenu>();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->OpenPanel(), Panel::Message);
  EXPECT_EQ(menu->MessageText(), "Version 1 meets version 2.");
  menu->CloseMessage();
  // No room was entered here, so closing the message leads to the main panel and not to Join.
  EXPECT_EQ(menu->OpenPanel(), Panel::Main);
}

TEST_F(LobbyTest, TheServersStartLeadsIntoTheBattlefieldBehindTheFade) {
  room.Seat({true, true});
  Enter();
  // The start is only a flag in the room. One frame is enough to notice it, but the scene changes
  // only after the fade.
  room.started = true;
  engine::Engine::Tick();
  EXPECT_TRUE(lobby->Starting());
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), foundation::Scenes::MAIN_MENU);
  engine::Engine::TickFor(1.5);
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), foundation::Scenes::BATTLEFIELD);
  // Above all no "disconnect" may appear, as the match needs the connection.
  EXPECT_TRUE(game.calls.empty()) << "the networked game goes on into the match";
}

}  // namespace
}  // namespace menu
