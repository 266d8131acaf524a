#pragma once
// Turns an item slowly for display in the shops: tilted by its lean, spinning about y
// (and z when asked), starting at a random angle.
#include "engine/behaviour.h"

namespace engine {
class Settings;
}

namespace battlefield {

class ItemRotator : public engine::Behaviour {
 public:
  static constexpr float DEGREES_PER_FRAME = 0.5f;

  float leanAngle = 45;
  bool on = true;
  // Kept for templates; the lean about x is always applied.
  bool x = false;
  bool y = true;
  bool z = false;

  void Configure(const engine::Settings& settings);

  void Start() override;
  void Update(float deltaTime) override;
};

}  // namespace battlefield
