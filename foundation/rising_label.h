#pragma once
// Lifts a damage number off the tank it belongs to: the label starts over the tank's top,
// drifts upwards and fades out over its last moments, so numbers from quick hits neither
// hide the tank nor pile up on each other.
#include "engine/behaviour.h"

namespace foundation {

class RisingLabel : public engine::Behaviour {
 public:
  // World units above the object where the label first shows, and its rise per second.
  float startHeight = 2.5f;
  float riseSpeed = 1.2f;
  // Seconds after which it fades, and how long the fade takes.
  float fadeAfter = 2.2f;
  float fadeSeconds = 0.8f;

  void Start() override;
  void Update(float deltaTime) override;

 private:
  float age_ = 0;
  float startAlpha_ = 1;
};

}  // namespace foundation
