/*
 * Derives the material's alpha from the elapsed time on each Update, and destroys itself once the
 * fade is complete or the renderer is gone.
 */
#include "battlefield/hud/fade_material.h"

#include "engine/math.h"

namespace battlefield {

void FadeMaterial::Start() {
  renderer_ = GetComponent<engine::MeshRenderer>();
  // Blending is what makes the alpha show.
  if (renderer_) renderer_->material.transparent = true;
  SetAlpha(fadeIn ? 1.0f : 0.0f);
}

void FadeMaterial::Update(float deltaTime) {
  if (!renderer_) {
    engine::Object::Destroy(this);
    return;
  }
  elapsed_ += deltaTime;
  // A fadeTime of zero or less counts as finished, so the first update sets the final alpha.
  float progress = fadeTime > 0 ? engine::Clamp01(elapsed_ / fadeTime) : 1.0f;
  SetAlpha(fadeIn ? 1.0f - progress : progress);
  if (progress >= 1.0f) engine::Object::Destroy(this);
}

void FadeMaterial::SetAlpha(float alpha) {
  if (renderer_) renderer_->material.color.a = alpha;
}

}  // namespace battlefield
