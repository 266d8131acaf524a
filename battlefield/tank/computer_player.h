#pragma once
// What the battlefield tells a computer-controlled player: the CPU opponent sits on its
// tank as a behaviour that also implements this, so the tank and its shells can report
// back without the battlefield depending on the match code.
#include "engine/math.h"

namespace battlefield {

class ComputerPlayer {
 public:
  virtual ~ComputerPlayer() = default;

  // The phase within the current turn; the tank resets it to 0 when its turn ends.
  virtual void SetStep(int step) = 0;
  // Where the last shot ended (impact point, or where it left the battlefield).
  virtual void SetLastShot(engine::Vector3 endPoint) = 0;
  virtual void SetLastShotOutOfBounds(bool outOfBounds) = 0;
  virtual void SetLastShotDestroyedMovingUpwards(bool movingUpwards) = 0;
  // The last shot struck a tank directly.
  virtual void SetHitLastShot(bool hit) = 0;
};

}  // namespace battlefield
