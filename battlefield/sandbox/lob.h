#pragma once
// The ballistic solve the sandbox's gunner uses: the launch speed that carries a shot from
// one point to another along a given elevation, in still air.
#include <optional>

#include "engine/math.h"

namespace battlefield {

class Lob {
 public:
  Lob() = delete;

  // World units per second to launch at from `from`, `elevation` degrees above the
  // horizontal towards `to`, under `gravity` (world units per second squared, downwards).
  // None when that elevation cannot reach the point: it points below the line to it, the
  // point lies straight above or below, or gravity is not downwards.
  static std::optional<float> Speed(engine::Vector3 from, engine::Vector3 to, float elevation, float gravity);
};

}  // namespace battlefield
