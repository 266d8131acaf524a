#pragma once
// The rules page of a local game's set-up: players, rounds, turn order, turn time and wind.
// Windowed game only.
namespace menu {

class InvisibleMainMenu;

class NewGamePanel {
 public:
  NewGamePanel() = delete;

  // Inside a frame, while the page is open.
  static void Draw(InvisibleMainMenu& menu, float scale);
};

}  // namespace menu
