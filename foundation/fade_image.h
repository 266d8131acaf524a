#pragma once
// Fades an overlay's alpha from 1 to 0 (fadeIn) or from 0 to 1 over fadeTime seconds,
// then removes itself. A fade-in can first hold the opaque colour until something else is
// ready (the advertisement phase), through waitFor.
#include <functional>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "foundation/screen_overlay.h"

namespace foundation {

class FadeImage : public engine::Behaviour {
 public:
  engine::Handle<ScreenOverlay> image;
  bool fadeIn = true;
  float fadeTime = 1;
  std::function<bool()> waitFor;

  void Start() override;
  void Update(float deltaTime) override;

 private:
  void SetAlpha(float alpha);

  bool started = false;
  double startTime = 0;
};

}  // namespace foundation
