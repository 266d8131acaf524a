/*
 * Reads the item's display settings, picks the starting angles once in Start, then advances them
 * on each Update while switched on.
 */
#include "battlefield/utilities/item_rotator.h"

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/settings.h"

namespace battlefield {

void ItemRotator::Configure(const engine::Settings& settings) {
  leanAngle = settings.Get<float>("leanAngle", leanAngle);
  on = settings.Get<bool>("on", on);
  x = settings.Get<bool>("x", x);
  y = settings.Get<bool>("y", y);
  z = settings.Get<bool>("z", z);
}

void ItemRotator::Start() {
  engine::Vector3 angles = transform().LocalEulerAngles();
  float yaw = y ? engine::Random::Range(0.0f, 360.0f) : angles.y;
  float roll = z ? engine::Random::Range(0.0f, 360.0f) : angles.z;
  transform().SetLocalEulerAngles({leanAngle, yaw, roll});
}

void ItemRotator::Update(float /*deltaTime*/) {
  if (!on) return;
  engine::Vector3 angles = transform().LocalEulerAngles();
  // The step is per frame and not scaled by time: at 0.5 degrees a full turn takes 720 frames, so
  // the speed follows the frame rate.
  transform().SetLocalEulerAngles(
      {leanAngle, y ? angles.y + DEGREES_PER_FRAME : 0, z ? angles.z + DEGREES_PER_FRAME : angles.z});
}

}  // namespace battlefield
