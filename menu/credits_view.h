#pragma once
// The credits dialog: the rising lines inside their mask and a Back button. Windowed game only.
#include <functional>

namespace menu {

class Credits;

class CreditsView {
 public:
  CreditsView() = delete;

  // Inside a frame. `click` plays the menu's click; true when Back was pressed.
  static bool Draw(const Credits& credits, float scale, const std::function<void()>& click);
};

}  // namespace menu
