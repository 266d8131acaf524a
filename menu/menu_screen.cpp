#include "menu/menu_screen.h"

#include <cstdlib>
#include <string>

#include "engine/log.h"
#include "engine/routine.h"
#include "menu/ingame_options.h"
#include "menu/invisible_main_menu.h"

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
