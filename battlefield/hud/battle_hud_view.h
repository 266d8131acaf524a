#pragma once
// Draws the battle display: the tank panel top left, the turn timer top centre, the tanks
// alive top right, the wind beside its indicator, the weapon bottom centre, the map name
// before the first turn and the winner at the end. It leaves the corners at the bottom and
// the right edge to the touch controls, and takes no touches itself. Windowed game only:
// it installs the view once at start-up.
#include "engine/behaviour.h"

namespace battlefield {

class HudDisplay;

class BattleHudView : public engine::Behaviour {
 public:
  // Creates the view's object once and keeps it across scene loads.
  static void Install();

  void OnGUI() override;

 private:
  void Draw(HudDisplay& display);
};

}  // namespace battlefield
