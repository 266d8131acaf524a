#pragma once
// What a computer player learns from its own projectiles, to correct its next shot. The CPU
// opponent derives from this; the tank hands it to each projectile it fires.
#include "engine/behaviour.h"
#include "engine/math.h"

namespace battlefield {

class CPUShotTracker : public engine::Behaviour {
 public:
  // Where the last shot ended: its collision point, or where it left the battlefield.
  virtual void SetLastShot(engine::Vector3 point) = 0;
  virtual void SetLastShotOutOfBounds(bool outOfBounds) = 0;
  // The shot collided while still climbing.
  virtual void SetLastShotDestroyedMovingUpwards(bool movingUpwards) = 0;
  // The shot struck a tank directly.
  virtual void SetHitLastShot(bool hit) = 0;
};

}  // namespace battlefield
