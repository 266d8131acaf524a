#pragma once
// The drop-down of the game's languages, each name in its own script: on the title screen
// and in the options dialog. Windowed game only.
#include <functional>
#include <string>

namespace menu {

class LanguageListView {
 public:
  LanguageListView() = delete;

  // Inside a window, at the cursor, as wide as the next item; `choose` gets the code of a
  // language picked other than the current one, `click` plays on any pick.
  static void Draw(const char* id, float scale, const std::function<void(const std::string& code)>& choose,
                   const std::function<void()>& click);
};

}  // namespace menu
