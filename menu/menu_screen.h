#pragma once
// For looking at a screen without playing up to it: the environment variable
// ZARKOL_MENU_SCREEN opens one at start-up. "options", "newgame", "players" (four players),
// "players-last" (the last of four, all computers), "ingame" and "ingame-settings" (a
// match started at once with its options menu open 120 frames into the battle), "login",
// "login-refused", "register", "register-refused" (a name refused by the local checks),
// "account" (a made-up player logged in) and "logout" (its question).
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
