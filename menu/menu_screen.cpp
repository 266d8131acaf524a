#include "menu/menu_screen.h"

#include <cstdlib>
#include <string>

#include "engine/log.h"
#include "engine/routine.h"
#include "menu/ingame_options.h"
#include "menu/invisible_main_menu.h"

namespace menu {
namespace {

constexpr double INGAME_DELAY_SECONDS = 2.0;

std::string Requested() {
  const char* value = std::getenv("ZARKOL_MENU_SCREEN");
  return value ? value : "";
}

// Real seconds: the battlefield may pause itself.
engine::Routine OpenLater(engine::Handle<InGameOptions> options, bool settings) {
  co_await engine::RealSeconds(INGAME_DELAY_SECONDS);
  if (!options) co_return;
  options->Menu(true);
  if (settings) options->OpenSettings();
}

}  // namespace

void MenuScreen::OpenAtStartUp(InvisibleMainMenu& menu) {
  std::string screen = Requested();
  if (screen.empty()) return;
  engine::Log::Info("Opening the menu screen " + screen);
  if (screen == "options") {
    menu.OpenOptions();
    return;
  }
  if (screen != "newgame" && screen != "players" && screen != "players-last" && !screen.starts_with("ingame")) {
    engine::Log::Warning("No menu screen " + screen);
    return;
  }
  menu.OpenNewGame();
  if (screen == "newgame" || !menu.newGame || !menu.players) return;
  menu.newGame->ChangePlayers(screen.starts_with("ingame") ? 2 : 4);
  menu.OpenPlayers();
  if (screen == "players-last") {
    menu.players->ChangeControl();
    while (!menu.players->AtLastPlayer()) menu.NextPlayer();
  }
  if (screen.starts_with("ingame"))
    for (int step = 0; step < MainMenuNewGameOptions::MAX_PLAYERS && !menu.players->Starting(); ++step)
      menu.NextPlayer();
}

void MenuScreen::OpenAtStartUp(InGameOptions& options) {
  std::string screen = Requested();
  if (screen.starts_with("ingame")) options.StartRoutine(OpenLater(&options, screen == "ingame-settings"));
}

}  // namespace menu
