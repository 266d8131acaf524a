#pragma once
// A full-screen coloured image in front of the scene (the black of a scene change, the
// menu's fade-in). Simulation code sets its colour; the windowed game's view draws it.
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/registered.h"

namespace foundation {

class ScreenOverlay : public engine::Behaviour, public engine::Registered<ScreenOverlay> {
 public:
  engine::Color color{0, 0, 0, 0};
  // Drawn in order of depth, highest in front.
  int depth = 0;
};

}  // namespace foundation
