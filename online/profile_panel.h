#pragma once
// Draws the profile screen: the player's name, level and bar, and the record's figures in
// two columns, or the loading sign or the reason none came. Windowed game only.
namespace menu {
class InvisibleMainMenu;
}

namespace online {

class MainMenuProfile;

class ProfilePanel {
 public:
  ProfilePanel() = delete;

  // Inside a frame, for the menu's open panel.
  static void Draw(menu::InvisibleMainMenu& menu, MainMenuProfile& profile, float scale);
};

}  // namespace online
