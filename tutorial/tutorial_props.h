#pragma once
// The course's furniture: markers that go when the tank drives into them, barriers across
// the way, the bullseye that goes when a shot hits it, and the crate on the way.
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"

namespace tutorial {

class TutorialProps {
 public:
  TutorialProps() = delete;

  // A glowing column on the ground at `spot` that a tank drives into, hidden until the
  // lesson shows it.
  static engine::GameObject& Marker(const char* name, engine::Vector2 spot);
  // A wooden wall across the way along x, standing at `spot`.
  static engine::GameObject& Barrier(const char* name, engine::Vector2 spot);
  // A target board facing -x, hidden until the lesson shows it.
  static engine::GameObject& Bullseye(engine::Vector2 spot);
  // A crate holding an item of the resource, floating down onto `spot`; null (logged) when
  // the item or the crate does not load.
  static engine::GameObject* Crate(const std::string& itemPath, engine::Vector2 spot);
};

}  // namespace tutorial
