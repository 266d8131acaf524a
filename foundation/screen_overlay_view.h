#pragma once
// Draws every ScreenOverlay over the whole window, in front of the interface. Windowed game
// only: it installs the view once at start-up.
#include "engine/behaviour.h"

namespace foundation {

class ScreenOverlayView : public engine::Behaviour {
 public:
  // Creates the view's object once and keeps it across scene loads.
  static void Install();

  void OnGUI() override;
};

}  // namespace foundation
