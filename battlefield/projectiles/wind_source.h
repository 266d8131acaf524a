#pragma once
// The wind of the round, as flying things see it. The match sequencer derives from this;
// a projectile looks for it in the scene when it is created.
#include "engine/behaviour.h"
#include "engine/math.h"

namespace battlefield {

class WindSource : public engine::Behaviour {
 public:
  // Acceleration in world units per second squared.
  virtual engine::Vector3 WindVector() const = 0;
};

}  // namespace battlefield
