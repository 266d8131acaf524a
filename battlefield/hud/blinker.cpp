/*
 * Alternates an image between the colour saved in Start and the target, and restores the saved one
 * in OnDestroy.
 */
#include "battlefield/hud/blinker.h"

namespace battlefield {

void Blinker::Start() {
  image_ = GetComponent<UiImage>();
  if (image_) initialColor_ = image_->color;
}

void Blinker::Update(float deltaTime) {
  if (!image_ || interval <= 0) return;
  elapsed_ += deltaTime;
  // A long frame may flip more than once: 1.2 seconds at 0.5 flips twice and carries 0.2 over.
  while (elapsed_ >= interval) {
    elapsed_ -= interval;
    showingTarget_ = !showingTarget_;
  }
  image_->color = showingTarget_ ? targetColor : initialColor_;
}

void Blinker::OnDestroy() {
  if (image_) image_->color = initialColor_;
}

}  // namespace battlefield
