#pragma once
// The settings dialog (camera sensitivity, graphics quality, the two volumes, the language),
// drawn by the main menu and by the in-game options alike. Windowed game only.
#include <functional>
#include <string>

namespace menu {

class MainMenuConfig;

class OptionsView {
 public:
  OptionsView() = delete;

  // Inside a frame. `click` plays the menu's click, `changeLanguage` switches to the code
  // picked; true when Done was pressed.
  static bool Draw(MainMenuConfig& config, float scale, const std::function<void()>& click,
                   const std::function<void(const std::string& code)>& changeLanguage);
};

}  // namespace menu
