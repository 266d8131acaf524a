#pragma once
// A marker of the course that goes once a tank drives into it. Shells flying through it
// leave it standing: only reaching it with the tank counts.
#include "engine/behaviour.h"

namespace tutorial {

class DriveInMarker : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace tutorial
