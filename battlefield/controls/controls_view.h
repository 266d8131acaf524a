#pragma once
// Draws the on-screen controls (pad, power buttons, fire, weapon and mode buttons) where
// their areas are, and claims those areas for the interface so camera gestures leave them
// alone. Windowed game only: it installs the view once at start-up.
#include "engine/behaviour.h"

namespace battlefield {

class ControlsView : public engine::Behaviour {
 public:
  // Creates the view's object once and keeps it across scene loads.
  static void Install();

  void OnGUI() override;
};

}  // namespace battlefield
