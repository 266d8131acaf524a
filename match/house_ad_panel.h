#pragma once
// Draws the house advertisement over the whole screen while one is shown: the game's name,
// three of its features and the time left. Windowed game only: it installs the view once at
// start-up.
#include "engine/behaviour.h"

namespace match {

class HouseAdPanel : public engine::Behaviour {
 public:
  // Creates the view's object once and keeps it across scene loads.
  static void Install();

  void OnGUI() override;
};

}  // namespace match
