/*
 * Brakes a falling load by raising its body's drag, then removes itself once the load rests. Start
 * finds the body, Update gathers signs of standstill in a running score, and Finish sets the drag
 * to zero and begins the fold, which later updates animate.
 */
#include "battlefield/air/parachute.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battlefield/items/enum_setting.h"
#include "battlefield/tank/tank.h"
#include "engine/game_object.h"
#include "engine/rigid_body.h"
#include "engine/time.h"

namespace battlefield {
namespace {

constexpr std::array<std::string_view, 2> PARACHUTE_TYPE_NAMES = {"Standard", "Round"};

// Five still frames of 0.2 must count as 1 despite rounding.
constexpr float FULL = 1 - 1e-4f;

}  // namespace

void Parachute::Configure(const engine::Settings& settings) {
  parachuteType = EnumSetting(settings, "parachuteType", parachuteType, PARACHUTE_TYPE_NAMES);
}

float Parachute::BodyDrag() {
  float step = engine::Time::fixedDeltaTime;
  // One step keeps 1 - 4 × step of the speed, raised here to the number of steps in a second. At
  // 0.02 that is 0.92 to the 50th, about 0.015, so the result is 0.985. The max keeps the base
  // from going negative for steps over 0.25.
  return 1 - std::pow(std::max(0.0f, 1 - DRAG * step), 1 / step);
}

void Parachute::Start() {
  tank = GetComponentInParent<Tank>();
  engine::Transform& root = transform().Root();
  objectRigidbody = root.gameObject().GetComponent<engine::RigidBody>();
  if (!objectRigidbody && transform().Parent())
    objectRigidbody = transform().Parent()->gameObject().GetComponentInChildren<engine::RigidBody>();
  if (!objectRigidbody) {
    engine::Object::Destroy(&gameObject());
    finished = true;
    return;
  }
  bodyLife_ = objectRigidbody;
  objectRigidbody->drag = BodyDrag();
}

void Parachute::Update(float /*deltaTime*/) {
  if (finished) {
    // Fold: shrink over the second before the parachute goes.
    float left = 1 - static_cast<float>((engine::Time::time - foldBegin_) / FOLD_SECONDS);
    transform().localScale = engine::Vector3::One() * engine::Clamp01(left);
    return;
  }
  // objectRigidbody is a raw pointer, so this handle must be checked before it is used.
  if (!bodyLife_) {
    engine::Object::Destroy(&gameObject());
    finished = true;
    return;
  }
  if (std::fabs(objectRigidbody->Velocity().y) < STILL_SPEED) {
    stopped += STILL_STEP;
  } else {
    // A moving frame takes back half of what a still one adds, so a brief bounce delays the fold
    // without restarting the count.
    stopped = stopped > MOVING_STEP ? stopped - MOVING_STEP : 0;
  }
  if (tank && tank->OnGround()) stopped = 1;
  if (stopped >= FULL) Finish();
}

void Parachute::Finish() {
  objectRigidbody->drag = 0;
  animationState = parachuteType == ParachuteType::Round ? "Die2" : "Die";
  engine::Object::Destroy(&gameObject(), FOLD_SECONDS);
  foldBegin_ = engine::Time::time;
  finished = true;
}

}  // namespace battlefield
