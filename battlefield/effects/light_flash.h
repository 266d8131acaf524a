#pragma once
// Fades its object's point light from full to dark over a few tenths of a second, fast at
// first, like the flash of a blast.
#include "engine/behaviour.h"

namespace battlefield {

class LightFlash : public engine::Behaviour {
 public:
  float seconds = 0.3f;

  void Start() override;
  void Update(float deltaTime) override;

 private:
  float peak_ = 0;
  float age_ = 0;
};

}  // namespace battlefield
