#pragma once
// Draws the news and learning panel: the topics down the left, the news or the lesson beside
// them, and the invitation form under its topic. Windowed game only.
namespace menu {
class InvisibleMainMenu;
}

namespace online {

class MainMenuLearn;

class LearnPanel {
 public:
  LearnPanel() = delete;

  // Inside a frame, for the menu's open panel.
  static void Draw(menu::InvisibleMainMenu& menu, MainMenuLearn& learn, float scale);
};

}  // namespace online
