#pragma once
// Flips the image on its object through its pictures forever: a frame counter runs 0 to 59
// and wraps, and whenever it is a multiple of 10 - `speed` the next picture shows.
#include "battlefield/hud/ui_image.h"
#include "engine/behaviour.h"
#include "engine/object.h"

namespace battlefield {

class InfiniteAnimation : public engine::Behaviour {
 public:
  static constexpr int FRAMES = 60;
  static constexpr int SLOWEST = 10;

  int speed = 1;

  void Start() override;
  void Update(float deltaTime) override;

 private:
  engine::Handle<UiImage> image_;
  int frame_ = 0;
};

}  // namespace battlefield
