#pragma once
// For looking at a screen without playing up to it: the environment variable
// ZARKOL_MENU_SCREEN opens one at start-up. "options", "credits", "newgame", "players" (four
// players), "players-last" (the last of four, all computers), "ingame" and "ingame-settings" (a
// match started at once with its options menu open 120 frames into the battle); for
// networked games "multiplayer", "host", "host-public" (this device outside a private
// network), "join", "join-failed" (a malformed address), "rules" (as the host), "rules-guest"
// "chat" (a room's chat with a few lines) and "chat-closed" (its button, with the lines
// unread), the last four with stand-ins for the server; "multiplayer-online" (the choice with
// the public servers, a made-up player logged in); "servers" (the public server browser
// with a made-up list: one open, one full, one started) and "servers-looking" (still asking
// the service), both with a made-up player logged in; "rewards" (the rewards panel of a
// networked match that crosses a level) and "rewards-refused" (a report against computer
// players the service does not answer), "advert" (the house advertisement a phone shows
// after the first round), "shop-network" (the networked shop between rounds, the first of
// four players choosing while the others shop) and "shop-network-done" (that player done,
// waiting for the others); for the account "login", "login-refused", "register",
// "register-refused" (a name refused by the local checks), "account" (a made-up player logged
// in), "profile" (that player's record), "learn" (the news and learning panel), "learn-invite"
// (its invitation form, the friend's name refused), "logout" (its question) and "kicked"
// (turned away by the service).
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
