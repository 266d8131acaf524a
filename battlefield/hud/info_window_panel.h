#pragma once
// Draws every open message window in the middle of the screen: its text and large buttons,
// OK for a message, Yes and No for a question. Windowed game only: it installs the view
// once at start-up.
#include "engine/behaviour.h"

namespace battlefield {

class InfoWindowPanel : public engine::Behaviour {
 public:
  // Creates the view's object once and keeps it across scene loads.
  static void Install();

  void OnGUI() override;
};

}  // namespace battlefield
