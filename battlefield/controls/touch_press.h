#pragma once
// One finger holding an on-screen control: the press counts only when the finger comes down
// inside the control's area, and the finger is followed until it lifts. The mouse's left
// button arrives as a finger too (engine::Input). While the game stands still (a local
// match's options menu sets the time scale to 0) no press starts and a held one is dropped,
// so nothing pressed under the menu acts once the match goes on.
#include <optional>

#include "engine/input.h"
#include "engine/math.h"

namespace battlefield {

class TouchPress {
 public:
  enum class Event { None, Pressed, Held, Released, Dropped };

  // Reads this frame's touches. A finger that comes down inside `area` starts a press;
  // while it is held, Held; when it lifts (or the system cancels it), Released; when the
  // game pauses under it, Dropped. Position() is where the finger is now (or where it lifted).
  Event Update(engine::Rect area);
  // Forget the finger, as if it had lifted (the control was hidden, the pointer left it).
  void Cancel() { fingerId_.reset(); }

  bool Pressed() const { return fingerId_.has_value(); }
  engine::Vector2 Position() const { return position_; }

  // The time scale is 0: the game stands still and its controls take no input.
  static bool GamePaused();

 private:
  std::optional<int> fingerId_;
  engine::Vector2 position_;
};

}  // namespace battlefield
