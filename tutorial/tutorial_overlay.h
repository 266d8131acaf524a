#pragma once
// What the lesson puts in front of the battle display: the prompt, fading in and out, and
// the pointing finger over the control to use. The lesson writes it; the windowed game's
// view draws it.
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/registered.h"

namespace tutorial {

struct TutorialMessage {
  std::string text;
  // 0 hidden .. 1 fully shown.
  float alpha = 0;
};

struct PointingFinger {
  bool shown = false;
  // Where the fingertip touches, in screen points (engine::Input's frame: y up).
  engine::Vector2 tip;
};

class TutorialOverlay : public engine::Behaviour, public engine::Registered<TutorialOverlay> {
 public:
  TutorialMessage message;
  PointingFinger pointingFinger;
};

}  // namespace tutorial
