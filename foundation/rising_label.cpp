/*
 * Raises a child text label each frame and, after a delay, lowers its alpha from the value Start
 * recorded.
 */
#include "foundation/rising_label.h"

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/text3d.h"

namespace foundation {

void RisingLabel::Start() {
  if (auto* label = gameObject().GetComponentInChildren<engine::Text3D>()) {
    label->offset.y += startHeight;
    startAlpha_ = label->color.a;
  }
}

void RisingLabel::Update(float deltaTime) {
  auto* label = gameObject().GetComponentInChildren<engine::Text3D>();
  if (!label) return;
  age_ += deltaTime;
  label->offset.y += riseSpeed * deltaTime;
  // By default age 2.6 gives (2.6 - 2.2) / 0.8 = 0.5; a fade of zero length switches at once
  // instead of dividing.
  float fade = fadeSeconds > 0 ? engine::Clamp01((age_ - fadeAfter) / fadeSeconds) : (age_ >= fadeAfter ? 1.0f : 0.0f);
  label->color.a = startAlpha_ * (1 - fade);
}

}  // namespace foundation
