#pragma once
// The battlefield's set of on-screen controls, laid out for the current screen size: the
// direction pad bottom left, fire, next weapon and mode bottom right, and the two power
// buttons above them. The battle display shows and hides them by their objects.
#include "engine/game_object.h"

namespace battlefield {

struct TouchControls {
  engine::GameObject* gamepad = nullptr;
  engine::GameObject* powerUp = nullptr;
  engine::GameObject* powerDown = nullptr;
  engine::GameObject* mobileFire = nullptr;
  engine::GameObject* mobileSwitchWeapon = nullptr;
  engine::GameObject* mobileControlMode = nullptr;
  // Holds the sound the tank plays as its power changes (Tank::POWER_ELEMENT).
  engine::GameObject* powerSound = nullptr;

  // Power per frame while a power button is held.
  static constexpr float POWER_STEP = 0.35f;

  // New objects of the current scene.
  static TouchControls Create();
};

}  // namespace battlefield
