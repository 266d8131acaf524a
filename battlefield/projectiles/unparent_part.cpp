/*
 * Awake cuts the piece loose and notes the height and time that end its flight, Start draws its
 * spin and throw once, and Update moves it by hand each frame until one of those limits is passed.
 */
#include "battlefield/projectiles/unparent_part.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/time.h"

namespace battlefield {

void UnparentPart::Configure(const engine::Settings& settings) {
  throwSpeed = settings.Get<float>("throwSpeed", throwSpeed);
}

void UnparentPart::Awake() {
  // Where nobody looks (a dedicated server, a headless match) there is nothing to show.
  if (engine::Engine::IsHeadless()) {
    engine::Object::Destroy(&gameObject());
    return;
  }
  // The parent must be read before SetParent clears it; a piece without one uses its own height.
  const engine::Transform* effect = transform().Parent();
  ground_ = effect ? effect->Position().y : transform().Position().y;
  transform().SetParent(nullptr);
  born_ = engine::Time::time;
}

void UnparentPart::Start() {
  engine::RandomStream& random = engine::Random::Presentation();
  spin_ = {random.Range(-MAX_SPIN, MAX_SPIN), random.Range(-MAX_SPIN, MAX_SPIN), random.Range(-MAX_SPIN, MAX_SPIN)};
  if (throwSpeed <= 0) return;
  // Effects face along the surface normal: throw forwards, spread sideways.
  engine::Vector3 direction{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(0.5f, 1.0f)};
  velocity_ = transform().TransformDirection(direction.Normalized()) * throwSpeed;
}

void UnparentPart::Update(float deltaTime) {
  velocity_ += engine::Physics::Gravity() * deltaTime;
  transform().SetPosition(transform().Position() + velocity_ * deltaTime);
  transform().Rotate(spin_ * deltaTime);
  // Falling is required too, so a piece that starts below the effect's height is not removed while
  // it still rises.
  bool landed = velocity_.y < 0 && transform().Position().y < ground_;
  if (landed || engine::Time::time - born_ > MAX_SECONDS) engine::Object::Destroy(&gameObject());
}

}  // namespace battlefield
