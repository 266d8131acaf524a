#pragma once
// A bouncing picture: whenever it is at or below the height it had when it started, its
// vertical speed is reset to `speed`; each frame it rises by that speed, which then falls
// by the frame time times `gravity`.
#include "battlefield/hud/ui_image.h"
#include "engine/behaviour.h"
#include "engine/object.h"

namespace battlefield {

class JumpingSprite : public engine::Behaviour {
 public:
  float speed = 1;
  float gravity = 1;

  void Start() override;
  void Update(float deltaTime) override;

 private:
  engine::Handle<UiImage> image_;
  float restingHeight_ = 0;
  float verticalSpeed_ = 0;
};

}  // namespace battlefield
