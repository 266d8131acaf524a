#pragma once
// A hold-to-change power button: while a finger that came down on it stays on it, every
// frame adds `factor` to the current human tank's power (in proportion on frames longer or
// shorter than a 60th of a second). Sliding off lets go of it.
#include "battlefield/controls/touch_press.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/registered.h"

namespace battlefield {

class PowerupUI : public engine::Behaviour, public engine::Registered<PowerupUI> {
 public:
  // Power per 60th of a second while held: positive raises, negative lowers.
  float factor = 1;
  // Screen points, engine::Input's frame.
  engine::Rect rect;

  bool Held() const { return touch_.Pressed(); }

  void Update(float deltaTime) override;

 private:
  TouchPress touch_;
};

}  // namespace battlefield
