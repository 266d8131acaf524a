#pragma once
// The players page of a local game's set-up: the roster, the edited player's name, colour,
// control and tank, and the way on to the match. Windowed game only.
namespace menu {

class InvisibleMainMenu;

class PlayersSetupPanel {
 public:
  PlayersSetupPanel() = delete;

  // Inside a frame, while the page is open.
  static void Draw(InvisibleMainMenu& menu, float scale);
};

}  // namespace menu
