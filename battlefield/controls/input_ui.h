#pragma once
// One of the on-screen buttons for firing, the next weapon and the control mode. A tap (a
// finger that comes down and lifts on the button) acts on the button's own tank if it has
// one, else on the current tank, and only when that tank's owner is human.
#include "battlefield/controls/touch_press.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/registered.h"

namespace battlefield {

class Tank;

class InputUI : public engine::Behaviour, public engine::Registered<InputUI> {
 public:
  enum class Button { Fire, NextWeapon, Mode };

  Button button = Button::Fire;
  // Screen points, engine::Input's frame.
  engine::Rect rect;
  engine::Handle<Tank> tank;

  void Fire();
  void NextWeapon();
  void ChangeMobileMode();
  // What a tap on this button does.
  void Click();

  bool Pressed() const { return touch_.Pressed(); }

  void Update(float deltaTime) override;

 private:
  TouchPress touch_;
};

}  // namespace battlefield
