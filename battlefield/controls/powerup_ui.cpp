/*
 * Changes the current tank's power on every frame of a hold, the first included.
 */
#include "battlefield/controls/powerup_ui.h"

#include "battlefield/controls/tank_controller.h"
#include "battlefield/controls/turn_source.h"

namespace battlefield {

void PowerupUI::Update(float deltaTime) {
  TouchPress::Event event = touch_.Update(rect);
  if (event != TouchPress::Event::Pressed && event != TouchPress::Event::Held) return;
  if (!rect.Contains(touch_.Position())) {
    // After this, sliding back does nothing: a new press needs a finger that has just come down.
    touch_.Cancel();
    return;
  }
  if (TankController* controller = TankController::OfHuman(TurnSource::CurrentTankOr(nullptr))) {
    controller->ChangeStrength(factor * TankController::FrameSteps(deltaTime));
  }
}

}  // namespace battlefield
