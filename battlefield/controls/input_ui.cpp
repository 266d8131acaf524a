/*
 * Sends a tap to the controller of a human-owned tank, looked up again for each action, so a
 * button without its own tank follows the turn.
 */
#include "battlefield/controls/input_ui.h"

#include "battlefield/controls/tank_controller.h"
#include "battlefield/controls/turn_source.h"

namespace battlefield {
namespace {

TankController* Target(Tank* own) {
  // The button's own tank wins here even when a turn source exists.
  return TankController::OfHuman(own ? own : TurnSource::CurrentTankOr(nullptr));
}

}  // namespace

void InputUI::Fire() {
  if (TankController* controller = Target(tank.Get())) controller->Fire();
}

void InputUI::NextWeapon() {
  if (TankController* controller = Target(tank.Get())) controller->ChangeWeapon(1);
}

void InputUI::ChangeMobileMode() {
  if (TankController* controller = Target(tank.Get())) controller->ChangeMobileMode();
}

void InputUI::Click() {
  switch (button) {
    case Button::Fire: Fire(); break;
    case Button::NextWeapon: NextWeapon(); break;
    case Button::Mode: ChangeMobileMode(); break;
  }
}

void InputUI::Update(float /*deltaTime*/) {
  // Acting on release lets the player slide off the button to call the tap off.
  if (touch_.Update(rect) == TouchPress::Event::Released && rect.Contains(touch_.Position())) Click();
}

}  // namespace battlefield
