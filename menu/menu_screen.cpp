/*
 * Opens one named menu screen at start-up, with the name taken from an environment variable, and
 * fills it with made-up data where it would otherwise need a login, a server or an earlier match.
 * The main menu's entry point starts a routine that waits one frame and then offers the name to a
 * chain of openers; those that return false pass it on to the next. Names starting with "ingame"
 * use both entry points: the main menu's routine steps through to a match, and the in-game options
 * then read the same variable again and open themselves after a delay.
 */
#include "menu/menu_screen.h"

#include <cstdlib>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "foundation/chat.h"
#include "foundation/game_info.h"
#include "foundation/null_session.h"
#include "foundation/player.h"
#include "match/ads.h"
#include "match/multiplayer_shop.h"
#include "menu/chat.h"
#include "menu/game_rules_ui.h"
#include "menu/ingame_options.h"
#include "menu/invisible_main_menu.h"
#include "menu/main_menu_account.h"
#include "online/change_credits_ui.h"
#include "online/online_info.h"
#include "menu/menu_setup.h"

namespace menu {
namespace {

// Frames, not seconds, so a screenshot taken after so many frames finds it open.
constexpr int INGAME_DELAY_FRAMES = 120;

// An unset variable gives a null pointer, which std::string must not be built from, so unset and
// empty both come back as "".
std::string Requested() {
  const char* value = std::getenv("ZARKOL_MENU_SCREEN");
  return value ? value : "";
}

// Takes a handle and tests it only after the wait, because the options may have been destroyed
// with their scene in the meantime.
engine::Routine OpenLater(engine::Handle<InGameOptions> options, bool settings) {
  for (int frame = 0; frame < INGAME_DELAY_FRAMES; ++frame) co_await engine::NextFrame();
  if (!options) co_return;
  options->Menu(true);
  if (settings) options->OpenSettings();
}

// A made-up player logged in.
void LogInPreviewPlayer(InvisibleMainMenu& menu) {
  // The player is filled in before OnLogin runs, so whatever reads it there finds the made-up one.
  // The false passed below is the error flag, as in the start-up's loggedIn callback.
  if (online::OnlineInfo* info = online::OnlineInfo::Instance()) {
    info->PlayerInfo.Account = "Gunner";
    info->PlayerInfo.Credits = 1250;
  }
  if (menu.account) menu.account->OnLogin(false);
}

// The account's screens, with a made-up player where one must be logged in.
bool OpenAccountScreen(InvisibleMainMenu& menu, const std::string& screen) {
  // All three are needed before a name is even looked at. If one is absent, account names are
  // turned down too and end in OpenScreen's "No menu screen" warning.
  if (!menu.login || !menu.createAccount || !menu.account) return false;
  if (screen == "login" || screen == "login-refused") {
    menu.OpenLogin();
    // Filled in after the panel is opened, so that opening it cannot replace these values.
    menu.login->account = "Gunner";
    menu.login->password = "secret";
    if (screen == "login-refused") menu.login->FailLogin("Messages.WrongCredentials");
    return true;
  }
  if (screen == "register" || screen == "register-refused") {
    menu.OpenRegister();
    menu.createAccount->username = "Gu";
    menu.createAccount->email = "gunner@example.org";
    if (screen == "register-refused") menu.createAccount->CreateAccount();
    return true;
  }
  // Other names leave here, before the made-up login, so a name that is not an account screen
  // changes nothing. "account" has no branch of its own below: logging in is all it needs.
  if (screen != "account" && screen != "logout" && screen != "kicked" && screen != "profile" && screen != "learn" &&
      screen != "learn-invite")
    return false;
  LogInPreviewPlayer(menu);
  if (screen.starts_with("learn")) menu.OpenLearn();
  if (screen == "learn-invite" && menu.learn) {
    menu.learn->ShowLearningMessage(online::MainMenuLearn::INVITE_FRIEND);
    menu.learn->friendName = "K";
    menu.learn->friendEmail = "friend@example.org";
    menu.learn->InviteFriend();
  }
  if (screen == "profile" && menu.profile) {
    menu.OpenProfile();
    online::PlayerInfo record;
    record.Account = "Gunner";
    record.Exp = 4500;
    record.MatchesWon = 12, record.MatchesPlayed = 31, record.RoundsWon = 58, record.RoundsPlayed = 164;
    record.Kills = 7, record.Deaths = 2, record.Damage = 18250, record.Shots = 412, record.Hits = 167;
    menu.profile->Show(record);
  }
  if (screen == "logout") menu.AskLogout();
  if (screen == "kicked") menu.account->ForceLogout("Messages.InvalidToken");
  return true;
}

// The room's panels, with what a server would do with their messages logged instead.
void OpenRoomPanel(InvisibleMainMenu& menu, const std::string& screen) {
  // The panel gets an object of its own, and its send callback is replaced before the view is
  // added, so nothing a user presses there reaches a server.
  menu.OpenRoom();
  engine::GameObject* object = engine::GameObject::Create("Room Preview");
  // Covers both "chat" and "chat-closed". The lines are received in either case; only "chat"
  // toggles the panel open, so with the other they stay unread.
  if (screen.starts_with("chat")) {
    for (const char* line : {"Ana: good luck everyone", "Kenji: the wind is strong today", "Ana: nice shot!"})
      foundation::ChatHistory::Receive(line);
    auto& chat = object->AddComponent<Chat>();
    chat.send = [](const foundation::ChatMessage& message) { engine::Log::Info("Would send " + message.payload); };
    if (screen == "chat") chat.Toggle();
    MenuSetup::AddView("ChatPanel", *object);
    return;
  }
  auto& rules = object->AddComponent<GameRulesUI>();
  rules.sendRules = [](const foundation::GameRules&) { engine::Log::Info("Would send the rules"); };
  // True opens the rules as the host sees them, false ("rules-guest") as a guest does.
  rules.Open(screen == "rules");
  MenuSetup::AddView("GameRulesPanel", *object);
}

// The public server browser still looking, or showing one open, one full and one started server.
void OpenPublicServers(InvisibleMainMenu& menu, const std::string& screen) {
  LogInPreviewPlayer(menu);
  menu.OpenPublicServers();
  // "servers-looking" stops here: without a call to Show the browser has no answer yet and goes on
  // looking.
  if (screen != "servers" || !menu.publicServers) return;
  // 3 of 8 places taken is the open server, 4 of 4 the full one, and the one with true has
  // started.
  menu.publicServers->Show({{"1", "Canyon Brawlers", "203.0.113.20", 8888, 3, 8, false, 0, 0},
                            {"2", "Sunday Artillery Club", "203.0.113.21", 8888, 4, 4, false, 0, 0},
                            {"3", "Night Shift", "203.0.113.22", 8890, 5, 6, true, 1798000000, 2}});
}

// Networked games' screens; false for any other name.
bool OpenMultiplayerScreen(InvisibleMainMenu& menu, const std::string& screen) {
  // True means that the name belongs to this group, not that its screen could be filled:
  // "join-failed" without a connect component still returns true, which keeps the later openers
  // from trying the name.
  if (screen == "multiplayer" || screen == "multiplayer-online") {
    if (screen == "multiplayer-online") LogInPreviewPlayer(menu);
    menu.OpenMultiplayer();
  } else if (screen == "host" || screen == "host-public") {
    // Replaced before OpenHost, so the panel already finds the address outside a private network
    // when it opens.
    if (screen == "host-public" && menu.host) menu.host->ownAddress = [] { return std::string("203.0.113.7"); };
    menu.OpenHost();
  } else if (screen == "join" || screen == "join-failed") {
    menu.OpenJoin();
    if (screen == "join-failed" && menu.connect) {
      // 300 is beyond the 255 an IPv4 part can hold, so the address is malformed.
      menu.connect->address = "192.168.1.300";
      menu.connect->ConnectToHost();
    }
  } else if (screen == "servers" || screen == "servers-looking") {
    OpenPublicServers(menu, screen);
  } else if (screen == "rules" || screen == "rules-guest" || screen == "chat" || screen == "chat-closed") {
    OpenRoomPanel(menu, screen);
  } else {
    return false;
  }
  return true;
}

// The networked shop between rounds, as the first of four players sees it while the others
// shop; "shop-network-done" once this player is done. The requests go nowhere.
void OpenNetworkedShop(const std::string& screen) {
  // Static because the shop is created on this session and stays on screen after the function has
  // returned.
  static foundation::NullSession session(foundation::MatchSession::Role::RemoteClient);
  const char* names[] = {"Ana", "Kenji", "Lea", "Omar"};
  // The index serves as connection id and as colour, so each player gets a different one of both.
  // Players are appended, so players[0] below is Ana only if the list was empty before.
  for (int i = 0; i < 4; ++i) {
    auto player = std::make_shared<foundation::Player>();
    player->SetPlayerId(names[i]);
    player->SetConnectionId(i);
    player->SetHuman(true);
    player->SetPlayerColor(foundation::Constants::ColorSwatch[static_cast<std::size_t>(i)]);
    foundation::GameInfo::players.push_back(player);
  }
  foundation::Player& own = *foundation::GameInfo::players[0];
  // Money and armour are set before the shop is created and opened, so it finds them from the
  // start.
  own.SetMoney(1850);
  own.SetRemainingMaxArmor(80);
  own.SetRemainingArmor(35);
  match::MultiplayerShop& shop = match::MultiplayerShop::Create(session);
  shop.Open();
  net::ItemData basic, shell, airstrike;
  basic.itemName = "Basic Weapon", basic.unlimited = true, basic.amount = 1;
  shell.itemName = "Explosive Shell", shell.cost = 50, shell.amount = 3;
  airstrike.itemName = "Airstrike", airstrike.cost = 500, airstrike.amount = 1;
  shop.Inventory(net::InventoryData({basic, shell, airstrike}));
  shop.Countdown(42);
  if (screen == "shop-network-done") {
    shop.SelectItemToSell(match::ShopScreen::REMAINING_ARMOR);
    shop.Ready();
    shop.PlayersRemaining(2);
  } else {
    shop.SelectItemToBuy("High Explosive Shell");
    shop.PlayersRemaining(3);
  }
}

// After the first frame, once the start-up has restored the language the texts are made in.
engine::Routine OpenScreen(engine::Handle<InvisibleMainMenu> menu, std::string screen) {
  // The name is a by-value parameter, so the coroutine keeps its own copy: the caller's local
  // string is gone when this resumes. The menu is a handle for the same reason and is tested after
  // the wait.
  co_await engine::NextFrame();
  if (!menu) co_return;
  engine::Log::Info("Opening the menu screen " + screen);
  if (screen == "options") {
    menu->OpenOptions();
    co_return;
  }
  if (screen == "credits") {
    menu->OpenCredits();
    co_return;
  }
  // Each opener returns false for names it does not know, so the order of these two matters only
  // if they come to share a name.
  if (OpenMultiplayerScreen(*menu, screen)) co_return;
  if (OpenAccountScreen(*menu, screen)) co_return;
  if (screen == "advert") {
    // As on a phone, after the first round.
    foundation::GameInfo::rounds = 1;
    engine::GameObject::Create("Ads")->AddComponent<match::Ads>().phoneBuild = true;
    co_return;
  }
  if (screen == "shop-network" || screen == "shop-network-done") {
    OpenNetworkedShop(screen);
    // The between-round scene has no menu behind its shop.
    menu->gameObject().SetActive(false);
    co_return;
  }
  if (screen == "rewards" || screen == "rewards-refused") {
    LogInPreviewPlayer(*menu);
    online::ChangeCreditsUI& rewards = online::ChangeCreditsUI::Create();
    rewards.StartRoutine(screen == "rewards" ? rewards.GameAgainstPeople(2600, 4150, 230) : rewards.GameAgainstBots());
    co_return;
  }
  // The names left all go through the new-game screen; anything else ends here with a warning and
  // the main menu stays as it was.
  if (screen != "newgame" && screen != "players" && screen != "players-last" && !screen.starts_with("ingame")) {
    engine::Log::Warning("No menu screen " + screen);
    co_return;
  }
  menu->OpenNewGame();
  MainMenuPlayers* players = menu->players.Get();
  // "newgame" is finished at this point. The others also need the options and the players
  // component, and stop quietly without them.
  if (screen == "newgame" || !menu->newGame || !players) co_return;
  menu->newGame->ChangePlayers(screen.starts_with("ingame") ? 2 : 4);
  menu->OpenPlayers();
  // ChangeControl comes before the loop, so the first player is changed before NextPlayer moves on
  // from it.
  if (screen == "players-last") {
    players->ChangeControl();
    while (!players->AtLastPlayer()) menu->NextPlayer();
  }
  // Steps on until the match is starting. The limit of MAX_PLAYERS steps ends the loop even if
  // Starting() never turns true.
  if (screen.starts_with("ingame"))
    for (int step = 0; step < MainMenuNewGameOptions::MAX_PLAYERS && !players->Starting(); ++step) menu->NextPlayer();
}

}  // namespace

// Without a requested name no routine is started, so a normal start-up is unaffected.
void MenuScreen::OpenAtStartUp(InvisibleMainMenu& menu) {
  std::string screen = Requested();
  if (!screen.empty()) menu.StartRoutine(OpenScreen(&menu, screen));
}

// Names for main menu screens are ignored here. Only the exact "ingame-settings" also opens the
// settings; any other name with the prefix opens just the menu.
void MenuScreen::OpenAtStartUp(InGameOptions& options) {
  std::string screen = Requested();
  if (screen.starts_with("ingame")) options.StartRoutine(OpenLater(&options, screen == "ingame-settings"));
}

}  // namespace menu
