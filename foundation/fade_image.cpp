/*
 * Works in two stages, an optional hold and then a timed fade; the clock starts only when the hold
 * ends, so waiting takes nothing off fadeTime.
 */
#include "foundation/fade_image.h"

#include "engine/time.h"

namespace foundation {

void FadeImage::Start() {
  SetAlpha(fadeIn ? 1.0f : 0.0f);
  if (!fadeIn || !waitFor) {
    started = true;
    startTime = engine::Time::time;
  }
}

void FadeImage::Update(float) {
  if (!image) {
    engine::Object::Destroy(this);
    return;
  }
  if (!started) {
    if (!waitFor()) return;
    started = true;
    startTime = engine::Time::time;
  }
  // With fadeTime 2, half a second gives progress 0.25 and a fade-in alpha of 0.75; a fadeTime of
  // zero or less finishes at once.
  float progress = fadeTime > 0 ? static_cast<float>((engine::Time::time - startTime) / fadeTime) : 1.0f;
  progress = engine::Clamp01(progress);
  SetAlpha(fadeIn ? 1.0f - progress : progress);
  if (progress >= 1.0f) engine::Object::Destroy(this);
}

void FadeImage::SetAlpha(float alpha) {
  if (image) image->color.a = alpha;
}

}  // namespace foundation
