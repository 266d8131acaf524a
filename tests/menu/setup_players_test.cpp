/*
 * Drives the menu's players page the way a user would: a test opens it with a player count, edits
 * the current player through the page's fields and buttons, and moves on with Next or Previous,
 * which both store the edits before they load the neighbour. Next on the last player begins the
 * match, and the engine then has to be ticked before the battlefield scene is active. The outcome
 * is read from GameInfo, which is static state shared by the menu, the match and the tests.
 */
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "battlefield/items/item.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "foundation/constants.h"
#include "foundation/match_exit.h"
#include "tests/menu/setup_fixture.h"

namespace menu {
namespace {

using foundation::Constants;
using foundation::GameInfo;

// Tests ask only whether a name is in the list, so they do not depend on which computer name was
// handed out.
bool IsComputerName(const std::string& name) {
  return std::find(Constants::names.begin(), Constants::names.end(), name) != Constants::names.end();
}

bool InSwatch(const engine::Color& color) {
  return std::find(Constants::ColorSwatch.begin(), Constants::ColorSwatch.end(), color) != Constants::ColorSwatch.end();
}

class SetupPlayersTest : public SetupFixture {};

TEST_F(SetupPlayersTest, PlayersAreMadeFromTheSlidersWithOneHumanAndDistinctComputers) {
  struct Case {
    int slider;
    int expected;
  };
  // The slider is held between 2 and 8 players: 1 gives 2 and 12 gives 8, while 5 stays 5.
  for (Case c : {Case{1, 2}, Case{2, 2}, Case{5, 5}, Case{8, 8}, Case{12, 8}}) {
    SCOPED_TRACE(c.slider);
    // Clearing the flag lets every pass set the page up again for its own slider value. Stepping
    // back out of the page leaves the flag in the same state.
    players->isStart = false;
    OpenPlayers(c.slider, 3);
    ASSERT_EQ(static_cast<int>(players->players.size()), c.expected);
    EXPECT_EQ(players->maxPlayers, c.expected);
    // currentPlayer counts from 1, while the players vector is indexed from 0, so player 1 is
    // players[0].
    EXPECT_EQ(players->currentPlayer, 1);
    EXPECT_EQ(GameInfo::MaxRounds(), 3);

    EXPECT_EQ(players->players[0].PlayerId(), "Player 1");
    EXPECT_TRUE(players->players[0].Human());
    std::set<std::string> names;
    std::vector<engine::Color> colors;
    for (const auto& player : players->players) {
      names.insert(player.PlayerId());
      EXPECT_TRUE(InSwatch(player.PlayerColor()));
      // The vector holds only the colours of earlier players at this point, so the push has to
      // stay below the check; otherwise each colour would find itself.
      EXPECT_EQ(std::count(colors.begin(), colors.end(), player.PlayerColor()), 0) << "colour repeated";
      colors.push_back(player.PlayerColor());
      EXPECT_EQ(player.TankModel(), 1);
    }
    // The set drops duplicates, so its size matches the player count only when all names differ.
    EXPECT_EQ(static_cast<int>(names.size()), c.expected) << "names repeated";
    for (std::size_t index = 1; index < players->players.size(); ++index) {
      EXPECT_FALSE(players->players[index].Human());
      EXPECT_TRUE(IsComputerName(players->players[index].PlayerId())) << players->players[index].PlayerId();
    }
  }
}

TEST_F(SetupPlayersTest, TheSwatchStepsThroughColoursNoOtherPlayerHas) {
  OpenPlayers(3);
  const auto& swatch = Constants::ColorSwatch;
  // Green, red and blue are handed out first; player 1 steps past the other two.
  ASSERT_EQ(players->swatch, swatch[0]);
  // The step goes through the swatch in order, whatever the method's name suggests: from index 0
  // it skips 1 and 2 and lands on 3, which is why exact entries can be expected.
  players->RandomizeColor();
  EXPECT_EQ(players->swatch, swatch[3]);
  players->RandomizeColor();
  EXPECT_EQ(players->swatch, swatch[4]);

  // Next stores the chosen colour in player 1's record and moves the page on to player 2.
  players->Next();
  EXPECT_EQ(players->players[0].PlayerColor(), swatch[4]);
  // Player 2 now finds green free again, but not player 1's new colour.
  for (int step = 0; step < static_cast<int>(swatch.size()); ++step) {
    // One step for each swatch entry is enough to go all the way round, so the colours of players
    // 1 and 3 would turn up here if they were not skipped.
    players->RandomizeColor();
    EXPECT_NE(players->swatch, swatch[4]);
    EXPECT_NE(players->swatch, players->players[2].PlayerColor());
  }
}

TEST_F(SetupPlayersTest, WithoutAHumanTheGameDoesNotStart) {
  OpenPlayers(2);
  // Player 1 starts as a human, so one press makes it a computer and replaces its name with one
  // from the list.
  players->ChangeControl();
  EXPECT_FALSE(players->EditedIsHuman());
  EXPECT_TRUE(IsComputerName(players->nameField));
  players->Next();
  ASSERT_TRUE(players->AtLastPlayer());
  EXPECT_FALSE(players->AnyHuman());

  players->Next();
  // This is longer than the 1.5 that the starting tests tick, so a scene change that had begun
  // would show by now.
  engine::Engine::TickFor(2);
  EXPECT_FALSE(players->Starting());
  EXPECT_NE(engine::SceneManager::ActiveSceneIndex(), foundation::Scenes::BATTLEFIELD);

  // Making the last player human is enough.
  players->ChangeControl();
  // The answer already counts the player being edited, before Next has stored the change.
  EXPECT_TRUE(players->AnyHuman());
  EXPECT_EQ(players->nameField, "Player 2");
  players->Next();
  EXPECT_TRUE(players->Starting());
}

TEST_F(SetupPlayersTest, StartingFillsTheMatchAndTheWeaponsSurviveTheSceneChange) {
  // A player of an earlier match still holds an item object.
  auto earlier = std::make_shared<foundation::Player>();
  battlefield::Item* leftover = battlefield::Item::Create(Constants::BASIC_PROJECTILE);
  ASSERT_NE(leftover, nullptr);
  battlefield::Item::AddItem(*leftover, earlier->Inventory());
  // The handle tests false once its object has been destroyed, so it can be checked after the
  // scene change, when the raw pointer could not be used.
  engine::Handle<battlefield::Item> leftoverHandle = leftover;
  GameInfo::Players().push_back(earlier);
  // A value other than zero, so that the later check for 0 shows that the start resets the round
  // count.
  GameInfo::rounds = 4;

  OpenPlayers(3, 5);
  players->nameField = "Ann";
  players->RandomizeColor();
  // The colour must be copied before Next, because the page's swatch then belongs to the next
  // player.
  engine::Color annColor = players->swatch;
  players->Next();
  players->ChangeControl();  // player 2 becomes human
  players->nameField = "Bob";
  players->Next();
  players->Next();  // player 3, a computer, starts the game
  ASSERT_TRUE(players->Starting());
  players->Next();  // a second press while leaving changes nothing

  // The start is not immediate: the scene changes, and the old items go, while the engine is
  // ticked.
  engine::Engine::TickFor(1.5);
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), foundation::Scenes::BATTLEFIELD);
  EXPECT_FALSE(leftoverHandle) << "the earlier match's items go";
  EXPECT_EQ(GameInfo::Rounds(), 0);
  EXPECT_EQ(GameInfo::MaxRounds(), 5);
  // Three and not four: the player of the earlier match is replaced, not added to.
  ASSERT_EQ(GameInfo::Players().size(), 3u);
  const auto& started = GameInfo::Players();
  EXPECT_EQ(started[0]->PlayerId(), "Ann");
  EXPECT_EQ(started[0]->PlayerColor(), annColor);
  EXPECT_EQ(started[1]->PlayerId(), "Bob");
  EXPECT_TRUE(started[1]->Human());
  EXPECT_FALSE(started[2]->Human());
  for (const auto& player : started) {
    ASSERT_EQ(player->Inventory().size(), 1u) << player->PlayerId();
    ASSERT_TRUE(player->Inventory()[0]) << "the weapon object went with the menu";
    EXPECT_EQ(player->Inventory()[0]->itemName, "Basic Weapon");
  }
}

TEST_F(SetupPlayersTest, GoingBackKeepsEditsAndTheNextSetUpStartsFromThem) {
  OpenPlayers(3);
  players->Next();
  players->nameField = "Zed";
  players->Next();
  EXPECT_EQ(players->NextText(), "Start game");
  players->nameField = "   ";  // a cleared name gets a fresh one
  EXPECT_FALSE(players->Previous());
  EXPECT_TRUE(IsComputerName(players->players[2].PlayerId()));
  // Stepping back loads player 2's stored record into the field, which shows that the earlier Next
  // had saved the edit.
  EXPECT_EQ(players->nameField, "Zed");
  EXPECT_EQ(players->PreviousText(), "Previous player");
  EXPECT_FALSE(players->Previous());
  EXPECT_EQ(players->PreviousText(), "Back");

  // Player 1 has nobody before it, so going back from here leaves the page for the new game panel.
  menu->PreviousPlayer();
  EXPECT_EQ(menu->OpenPanel(), InvisibleMainMenu::Panel::NewGame);
  EXPECT_FALSE(players->isStart);
  // Going from 3 to 5 players keeps the stored ones and adds computers behind them, so "Zed" is
  // still second and the fifth has a name from the list.
  options->ChangePlayers(5);
  menu->OpenPlayers();
  ASSERT_EQ(players->players.size(), 5u);
  EXPECT_EQ(players->players[1].PlayerId(), "Zed");
  EXPECT_TRUE(IsComputerName(players->players[4].PlayerId()));
}

TEST_F(SetupPlayersTest, TheNextMatchStartsFromTheLastOnesPlayers) {
  OpenPlayers(3);
  players->nameField = "Ann";
  players->RandomizeColor();
  engine::Color annColor = players->swatch;
  players->Next();
  players->ChangeControl();
  players->nameField = "Bob";
  players->Next();
  players->Next();
  ASSERT_TRUE(players->Starting());

  // The rebuilt menu has to get its players from what the start stored, not from the old page's
  // fields.
  RebuildMenu();
  menu->OpenNewGame();
  EXPECT_EQ(options->playersSlider, 3);
  menu->OpenPlayers();
  ASSERT_EQ(players->players.size(), 3u);
  EXPECT_EQ(players->nameField, "Ann");
  EXPECT_EQ(players->swatch, annColor);
  EXPECT_EQ(players->players[1].PlayerId(), "Bob");
  EXPECT_TRUE(players->players[1].Human());
  EXPECT_FALSE(players->players[2].Human());
}

TEST_F(SetupPlayersTest, TheBackKeyStepsBackTowardsTheMainPanel) {
  OpenPlayers(2);
  players->nameField = "Ann";
  PressBack();
  EXPECT_EQ(menu->OpenPanel(), InvisibleMainMenu::Panel::NewGame);
  PressBack();
  EXPECT_EQ(menu->OpenPanel(), InvisibleMainMenu::Panel::Main);
  // On the main panel there is nothing further back, so the key leaves it open.
  PressBack();
  EXPECT_EQ(menu->OpenPanel(), InvisibleMainMenu::Panel::Main);
  menu->OpenNewGame();
  menu->OpenPlayers();
  EXPECT_EQ(players->nameField, "Ann") << "the players page's edits were kept";

  menu->OpenMainMenu();
  menu->OpenOptions();
  PressBack();
  EXPECT_EQ(menu->OpenPanel(), InvisibleMainMenu::Panel::Main);
}

TEST_F(SetupPlayersTest, TanksOfferedFollowTheAccountAndComputersDriveTheStandardOne) {
  OpenPlayers(2);
  EXPECT_EQ(players->availableModels, std::vector<int>{1}) << "offline";
  players->ChangeTank();
  EXPECT_EQ(players->currentTankModel, 1);

  // With the flag cleared, opening the page again takes the account into account: its name goes to
  // player 1 and its tanks into the choice.
  players->isStart = false;
  // Model 0 is owned too, but never offered.
  MainMenuPlayers::SetAccountSource([] { return LoggedInAccount{"tanker", {"SKP-1", "Basic Tank", "T34"}}; });
  menu->OpenNewGame();
  menu->OpenPlayers();
  EXPECT_EQ(players->availableModels, (std::vector<int>{1, 3}));
  EXPECT_EQ(players->nameField, "tanker");
  players->ChangeTank();
  EXPECT_EQ(players->currentTankModel, 3);
  EXPECT_EQ(players->TankTitle(), "SKP-1");
  players->ChangeTank();
  EXPECT_EQ(players->currentTankModel, 1) << "wraps";
  // This leaves the tank on model 3, so that the switch to a computer below has something to put
  // back to 1.
  players->ChangeTank();

  players->ChangeControl();
  EXPECT_FALSE(players->tankButtonUsable);
  EXPECT_EQ(players->currentTankModel, 1);
  // The press has no effect for a computer, although the account still offers model 3.
  players->ChangeTank();
  EXPECT_EQ(players->currentTankModel, 1);
}

TEST_F(SetupPlayersTest, EachComputersLevelIsChosenInTurnAndGoesWithItIntoTheMatch) {
  using Level = foundation::Enums::CPULevel;
  OpenPlayers(3);
  players->Next();
  EXPECT_EQ(players->cpuLevel, Level::Normal);
  EXPECT_EQ(MainMenuPlayers::LevelText(players->cpuLevel), "Normal");
  players->ChangeLevel();
  EXPECT_EQ(MainMenuPlayers::LevelText(players->cpuLevel), "Hard");
  // Switched to human and back, the computer keeps its level.
  players->ChangeControl();
  players->ChangeControl();
  players->Next();
  // The levels go round as Normal, Hard, Easy, so two presses take player 3 from Normal to Easy.
  players->ChangeLevel();
  players->ChangeLevel();
  EXPECT_EQ(MainMenuPlayers::LevelText(players->cpuLevel), "Easy") << "round again";
  // Previous stores Easy for player 3 and loads player 2's own level; each player keeps a separate
  // one.
  players->Previous();
  EXPECT_EQ(players->cpuLevel, Level::Hard);
  players->Next();
  players->Next();

  engine::Engine::TickFor(1.5);
  const auto& started = GameInfo::Players();
  ASSERT_EQ(started.size(), 3u);
  EXPECT_EQ(started[1]->CPULevel(), Level::Hard);
  EXPECT_EQ(started[2]->CPULevel(), Level::Easy);
}

// Offline, two humans start at once (above).
TEST_F(SetupPlayersTest, TwoHumansOnlineAreConfirmedFirst) {
  // An account source that returns a login is what makes the page count as online; the empty tank
  // list does not matter here.
  MainMenuPlayers::SetAccountSource([] { return LoggedInAccount{"tanker", {}}; });
  OpenPlayers(2);
  players->Next();
  players->ChangeControl();
  players->Next();
  EXPECT_TRUE(players->askingMoreThanOnePlayer);
  EXPECT_FALSE(players->Starting());
  players->CancelStart();
  EXPECT_FALSE(players->Starting());
  // Cancelling leaves the page on the last player, so the same press can ask again, and only the
  // confirmation starts the match.
  players->Next();
  players->ConfirmStart();
  EXPECT_TRUE(players->Starting());
}

}  // namespace
}  // namespace menu
