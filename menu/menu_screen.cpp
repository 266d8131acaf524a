#include "menu/menu_screen.h"

#include <cstdlib>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "foundation/chat.h"
#include "menu/chat.h"
#include "menu/game_rules_ui.h"
#include "menu/ingame_options.h"
#include "menu/invisible_main_menu.h"
#include "menu/main_menu_account.h"
#include "online/online_info.h"
#include "menu/menu_setup.h"

namespace menu {
namespace {

// Frames, not seconds, so a screenshot taken after so many frames finds it open.
constexpr int INGAME_DELAY_FRAMES = 120;

std::string Requested() {
  const char* value = std::getenv("ZARKOL_MENU_SCREEN");
  return value ? value : "";
}

engine::Routine OpenLater(engine::Handle<InGameOptions> options, bool settings) {
  for (int frame = 0; frame < INGAME_DELAY_FRAMES; ++frame) co_await engine::NextFrame();
  if (!options) co_return;
  options->Menu(true);
  if (settings) options->OpenSettings();
}

// The account's screens, with a made-up player where one must be logged in.
bool OpenAccountScreen(InvisibleMainMenu& menu, const std::string& screen) {
  if (!menu.login || !menu.createAccount || !menu.account) return false;
  if (screen == "login" || screen == "login-refused") {
    menu.OpenLogin();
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
  if (screen != "account" && screen != "logout" && screen != "kicked") return false;
  if (online::OnlineInfo* info = online::OnlineInfo::Instance()) {
    info->PlayerInfo.Account = "Gunner";
    info->PlayerInfo.Credits = 1250;
  }
  menu.account->OnLogin(false);
  if (screen == "logout") menu.AskLogout();
  if (screen == "kicked") menu.account->ForceLogout("Messages.InvalidToken");
  return true;
}

// The room's panels, with what a server would do with their messages logged instead.
void OpenRoomPanel(InvisibleMainMenu& menu, const std::string& screen) {
  menu.OpenRoom();
  engine::GameObject* object = engine::GameObject::Create("Room Preview");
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
  rules.Open(screen == "rules");
  MenuSetup::AddView("GameRulesPanel", *object);
}

// Networked games' screens; false for any other name.
bool OpenMultiplayerScreen(InvisibleMainMenu& menu, const std::string& screen) {
  if (screen == "multiplayer") {
    menu.OpenMultiplayer();
  } else if (screen == "host" || screen == "host-public") {
    if (screen == "host-public" && menu.host) menu.host->ownAddress = [] { return std::string("203.0.113.7"); };
    menu.OpenHost();
  } else if (screen == "join" || screen == "join-failed") {
    menu.OpenJoin();
    if (screen == "join-failed" && menu.connect) {
      menu.connect->address = "192.168.1.300";
      menu.connect->ConnectToHost();
    }
  } else if (screen == "rules" || screen == "rules-guest" || screen == "chat" || screen == "chat-closed") {
    OpenRoomPanel(menu, screen);
  } else {
    return false;
  }
  return true;
}

// After the first frame, once the start-up has restored the language the texts are made in.
engine::Routine OpenScreen(engine::Handle<InvisibleMainMenu> menu, std::string screen) {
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
  if (OpenMultiplayerScreen(*menu, screen)) co_return;
  if (OpenAccountScreen(*menu, screen)) co_return;
  if (screen != "newgame" && screen != "players" && screen != "players-last" && !screen.starts_with("ingame")) {
    engine::Log::Warning("No menu screen " + screen);
    co_return;
  }
  menu->OpenNewGame();
  MainMenuPlayers* players = menu->players.Get();
  if (screen == "newgame" || !menu->newGame || !players) co_return;
  menu->newGame->ChangePlayers(screen.starts_with("ingame") ? 2 : 4);
  menu->OpenPlayers();
  if (screen == "players-last") {
    players->ChangeControl();
    while (!players->AtLastPlayer()) menu->NextPlayer();
  }
  if (screen.starts_with("ingame"))
    for (int step = 0; step < MainMenuNewGameOptions::MAX_PLAYERS && !players->Starting(); ++step) menu->NextPlayer();
}

}  // namespace

void MenuScreen::OpenAtStartUp(InvisibleMainMenu& menu) {
  std::string screen = Requested();
  if (!screen.empty()) menu.StartRoutine(OpenScreen(&menu, screen));
}

void MenuScreen::OpenAtStartUp(InGameOptions& options) {
  std::string screen = Requested();
  if (screen.starts_with("ingame")) options.StartRoutine(OpenLater(&options, screen == "ingame-settings"));
}

}  // namespace menu
