#pragma once
// A piece of debris: at creation it leaves its parent (the effect that threw it) and it
// removes itself once its body has come to rest.
#include "engine/behaviour.h"

namespace engine {
class RigidBody;
class Settings;
}  // namespace engine

namespace battlefield {

class UnparentPart : public engine::Behaviour {
 public:
  // Slower than this, in world units per second, counts as at rest.
  static constexpr float REST_SPEED = 0.05f;
  // A piece that never comes to rest (it fell off the world) goes after this long anyway.
  static constexpr float MAX_SECONDS = 12;

  // Speed it is thrown at, away from the surface in a random direction; 0 leaves it be.
  float throwSpeed = 0;

  void Configure(const engine::Settings& settings);

  void Awake() override;
  void Start() override;
  void Update(float deltaTime) override;

 private:
  engine::RigidBody* body_ = nullptr;
  bool moved_ = false;
  double born_ = 0;
};

}  // namespace battlefield
