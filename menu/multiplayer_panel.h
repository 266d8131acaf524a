#pragma once
// The main menu's networked-game dialogs: the choice between hosting and joining, the Host
// panel with this device's address, and the Join panel with its address field. Windowed
// game only.
namespace menu {

class InvisibleMainMenu;

class MultiplayerPanel {
 public:
  MultiplayerPanel() = delete;

  // Inside a frame, for the menu's open panel.
  static void DrawChoice(InvisibleMainMenu& menu, float scale);
  static void DrawHost(InvisibleMainMenu& menu, float scale);
  static void DrawJoin(InvisibleMainMenu& menu, float scale);
};

}  // namespace menu
