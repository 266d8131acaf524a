/*
 * Dims the point light on its own object, from the intensity found in Start down to zero.
 */
#include "battlefield/effects/light_flash.h"

#include "engine/game_object.h"
#include "engine/light.h"

namespace battlefield {

void LightFlash::Start() {
  if (auto* light = GetComponent<engine::PointLight>()) peak_ = light->intensity;
}

void LightFlash::Update(float deltaTime) {
  auto* light = GetComponent<engine::PointLight>();
  if (!light) return;
  age_ += deltaTime;
  const float left = seconds > 0 ? engine::Clamp01(1 - age_ / seconds) : 0.0f;
  // The square makes the drop steep at first: at half time a quarter of the peak remains.
  light->intensity = peak_ * left * left;
  if (left <= 0) enabled = false;
}

}  // namespace battlefield
