#pragma once
// A button that steps through a list of translated labels: the human/CPU switch of the game
// set-up. Each press shows the next label, wrapping from the last to the first.
#include <string>
#include <vector>

namespace menu {

class ToggleButton {
 public:
  // Translation keys, in stepping order.
  std::vector<std::string> options;
  int option = 0;
  // The label shown on the button.
  std::string childText;

  // Without options it shows nothing.
  ToggleButton() = default;
  explicit ToggleButton(std::vector<std::string> keys);

  int Option() const { return option; }
  // Out-of-range values wrap into the list.
  void SetOption(int value);
  void Toggle();
};

}  // namespace menu
