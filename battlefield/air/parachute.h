#pragma once
// A parachute slows whatever it is attached to until that is on the ground, then folds
// away: tanks enter each round hanging from one, crates carry one.
#include <string>

#include "engine/behaviour.h"
#include "engine/object.h"

namespace engine {
class RigidBody;
class Settings;
}  // namespace engine

namespace battlefield {

class Tank;

class Parachute : public engine::Behaviour {
 public:
  enum class ParachuteType { Standard = 0, Round = 1 };

  // Slows the load like a drag coefficient: by 4 × its speed per second.
  static constexpr float DRAG = 4;
  // Slower than this vertically counts as hanging still.
  static constexpr float STILL_SPEED = 0.1f;
  static constexpr float STILL_STEP = 0.2f;
  static constexpr float MOVING_STEP = 0.1f;
  static constexpr float FOLD_SECONDS = 1;

  ParachuteType parachuteType = ParachuteType::Standard;
  engine::RigidBody* objectRigidbody = nullptr;
  engine::Handle<Tank> tank;
  float stopped = 0;
  bool finished = false;
  // The folding animation's flag, once set: "Die" or "Die2".
  std::string animationState;

  void Configure(const engine::Settings& settings);

  // DRAG as the engine's body drag, the fraction of velocity lost per second.
  static float BodyDrag();

  void Start() override;
  void Update(float deltaTime) override;

 private:
  void Finish();

  engine::Handle<engine::Object> bodyLife_;
  double foldBegin_ = 0;
};

}  // namespace battlefield
