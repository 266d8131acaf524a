/*
 * Keeps an index into a list of translation keys and refreshes the visible label whenever the
 * index is set.
 */
#include "menu/toggle_button.h"

#include "menu/translate.h"

namespace menu {

ToggleButton::ToggleButton(std::vector<std::string> keys) : options(std::move(keys)) { SetOption(0); }

void ToggleButton::SetOption(int value) {
  if (options.empty()) {
    option = 0;
    childText.clear();
    return;
  }
  int count = static_cast<int>(options.size());
  // The added count handles negative values: with 3 options, -1 % 3 is -1, and (-1 + 3) % 3 gives
  // 2.
  option = (value % count + count) % count;
  Translate* translate = Translate::Instance();
  childText = translate ? translate->GetProperty(options[option]) : std::string();
}

void ToggleButton::Toggle() { SetOption(option + 1); }

}  // namespace menu
