#include "battlefield/projectiles/unparent_part.h"

#include "battlefield/projectiles/projectile.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/rigid_body.h"
#include "engine/settings.h"
#include "engine/time.h"

namespace battlefield {

void UnparentPart::Configure(const engine::Settings& settings) {
  throwSpeed = settings.Get<float>("throwSpeed", throwSpeed);
}

void UnparentPart::Awake() {
  // Debris is only to be seen; where nobody looks (a dedicated server, a headless match) it
  // would cost a good part of the physics time.
  if (engine::Engine::IsHeadless()) {
    engine::Object::Destroy(&gameObject());
    return;
  }
  transform().SetParent(nullptr);
  gameObject().layer = Projectile::DEBRIS_LAYER;
  body_ = GetComponent<engine::RigidBody>();
  born_ = engine::Time::time;
}

void UnparentPart::Start() {
  if (!body_ || throwSpeed <= 0) return;
  // Effects face along the surface normal: throw forwards, spread sideways.
  engine::Vector3 direction{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                            engine::Random::Range(0.5f, 1.0f)};
  body_->SetVelocity(transform().TransformDirection(direction.Normalized()) * throwSpeed);
}

void UnparentPart::Update(float /*deltaTime*/) {
  if (!body_ || engine::Time::time - born_ > MAX_SECONDS) {
    engine::Object::Destroy(&gameObject());
    return;
  }
  bool resting = body_->IsSleeping() || body_->Velocity().Magnitude() < REST_SPEED;
  // A part thrown from rest has not come to rest yet; it has to move first.
  if (!resting) moved_ = true;
  if (resting && (moved_ || body_->IsSleeping())) engine::Object::Destroy(&gameObject());
}

}  // namespace battlefield
