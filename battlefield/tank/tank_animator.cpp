/*
 * Turns the named parameters set on it into poses: each Update reads them from the map and writes
 * the local angles of the turret, the cannon and the legs. Only the leg swing keeps state between
 * frames, its phase growing with speed.
 */
#include "battlefield/tank/tank_animator.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace battlefield {

float TankAnimator::GetFloat(const std::string& parameter) const {
  auto found = parameters_.find(parameter);
  return found == parameters_.end() ? 0.0f : found->second;
}

void TankAnimator::Update(float deltaTime) {
  if (head) {
    // Maps -1..1 to 0..1; an unset parameter reads 0, giving t = 0.5, the middle of the head
    // range.
    float t = (GetFloat("Direction") + 1) * 0.5f;
    engine::Vector3 angles = head->LocalEulerAngles();
    head->SetLocalEulerAngles({angles.x, engine::Lerp(minHeadAngle, maxHeadAngle, t), angles.z});
  }
  if (cannon) {
    engine::Vector3 angles = cannon->LocalEulerAngles();
    float angle = engine::Lerp(minCannonAngle, maxCannonAngle, engine::Clamp01(GetFloat("Angle")));
    cannon->SetLocalEulerAngles({angles.x, angle, angles.z});
  }
  if (legs.empty() || (engine::Engine::IsHeadless() && !alwaysAnimate)) return;
  float speed = engine::Clamp01(GetFloat("Velocity"));
  stride_ += speed * strideRate * deltaTime * 2 * engine::PI;
  for (const Leg& leg : legs) {
    if (!leg.part) continue;
    float swing = std::sin(stride_ + leg.phase) * strideAngle * speed;
    engine::Vector3 angles = leg.part->LocalEulerAngles();
    leg.part->SetLocalEulerAngles({swing, angles.y, angles.z});
  }
}

}  // namespace battlefield
