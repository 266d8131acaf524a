#pragma once
// Fades the material of the model on its object: its alpha from 1 to 0 (`fadeIn`) or from
// 0 to 1 over `fadeTime` seconds, starting at once, then removes itself.
#include "engine/behaviour.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"

namespace battlefield {

class FadeMaterial : public engine::Behaviour {
 public:
  bool fadeIn = true;
  float fadeTime = 1;

  void Start() override;
  void Update(float deltaTime) override;

 private:
  void SetAlpha(float alpha);

  engine::Handle<engine::MeshRenderer> renderer_;
  float elapsed_ = 0;
};

}  // namespace battlefield
