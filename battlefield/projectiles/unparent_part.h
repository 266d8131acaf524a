#pragma once
// A piece of debris: at creation it leaves its parent (the effect that threw it), flies and
// tumbles under gravity, and goes once it is back down at the height it was thrown from.
// It is only to be seen: it has no body, so the simulation's physics never meets it.
#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class Settings;
}  // namespace engine

namespace battlefield {

class UnparentPart : public engine::Behaviour {
 public:
  // A piece still in the air after this long (thrown off a cliff) goes anyway.
  static constexpr float MAX_SECONDS = 12;
  // Fastest tumble, degrees per second about each axis.
  static constexpr float MAX_SPIN = 540;

  // Speed it is thrown at, away from the surface in a random direction; 0 lets it drop.
  float throwSpeed = 0;

  void Configure(const engine::Settings& settings);

  void Awake() override;
  void Start() override;
  void Update(float deltaTime) override;

  // World units per second.
  engine::Vector3 Velocity() const { return velocity_; }

 private:
  engine::Vector3 velocity_;
  engine::Vector3 spin_;
  // The effect's height: the surface the piece was thrown off.
  float ground_ = 0;
  double born_ = 0;
};

}  // namespace battlefield
