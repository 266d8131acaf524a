#pragma once
// For looking at a screen without playing up to it: the environment variable
// ZARKOL_MENU_SCREEN opens one at start-up. "options", "credits", "newgame", "players" (four
// players), "players-last" (the last of four, all computers), "ingame" and "ingame-settings"
// (a match started at once with its options menu open 120 frames into the battle).
namespace menu {

class InvisibleMainMenu;
class InGameOptions;

class MenuScreen {
 public:
  MenuScreen() = delete;

  static void OpenAtStartUp(InvisibleMainMenu& menu);
  static void OpenAtStartUp(InGameOptions& options);
};

}  // namespace menu
