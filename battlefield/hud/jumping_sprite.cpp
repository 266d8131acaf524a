/*
 * Bounces the UiImage on the same object by changing its vertical offset, and does nothing when
 * there is none.
 */
#include "battlefield/hud/jumping_sprite.h"

namespace battlefield {

void JumpingSprite::Start() {
  image_ = GetComponent<UiImage>();
  if (image_) restingHeight_ = image_->offset.y;
}

void JumpingSprite::Update(float deltaTime) {
  if (!image_) return;
  if (image_->offset.y <= restingHeight_) verticalSpeed_ = speed;
  image_->offset.y += verticalSpeed_;
  verticalSpeed_ -= deltaTime * gravity;
}

}  // namespace battlefield
