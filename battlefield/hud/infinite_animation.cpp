#include "battlefield/hud/infinite_animation.h"

#include <algorithm>

namespace battlefield {

void InfiniteAnimation::Start() { image_ = GetComponent<UiImage>(); }

void InfiniteAnimation::Update(float /*deltaTime*/) {
  if (!image_ || image_->sprites.empty()) return;
  // A speed of 10 or more would divide by nothing: it flips every frame instead.
  int step = std::max(1, SLOWEST - speed);
  if (frame_ % step == 0) image_->sprite = (image_->sprite + 1) % static_cast<int>(image_->sprites.size());
  frame_ = (frame_ + 1) % FRAMES;
}

}  // namespace battlefield
