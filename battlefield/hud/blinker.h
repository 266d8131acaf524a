#pragma once
// Makes the image on its object blink: every `interval` seconds it switches between its
// own colour and `targetColor`, starting with its own; removing the blinker puts the own
// colour back.
#include "battlefield/hud/ui_image.h"
#include "engine/behaviour.h"
#include "engine/object.h"

namespace battlefield {

class Blinker : public engine::Behaviour {
 public:
  engine::Color targetColor{1, 1, 1, 1};
  float interval = 0.5f;

  void Start() override;
  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  engine::Handle<UiImage> image_;
  engine::Color initialColor_;
  float elapsed_ = 0;
  bool showingTarget_ = false;
};

}  // namespace battlefield
