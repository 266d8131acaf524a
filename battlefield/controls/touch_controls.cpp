#include "battlefield/controls/touch_controls.h"

#include <algorithm>

#include "battlefield/controls/gamepad_ui.h"
#include "battlefield/controls/input_ui.h"
#include "battlefield/controls/powerup_ui.h"
#include "battlefield/tank/tank.h"
#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/screen.h"

namespace battlefield {
namespace {

constexpr float CLICK_HERTZ = 1800;
constexpr float CLICK_SECONDS = 0.03f;
// A short blip, replayed while power changes; the tank raises its pitch with the power.
constexpr float POWER_HERTZ = 330;
constexpr float POWER_SECONDS = 0.06f;
constexpr float POWER_AMPLITUDE = 0.3f;

engine::GameObject* Button(const char* name, InputUI::Button kind, engine::Rect rect) {
  engine::GameObject* object = engine::GameObject::Create(name);
  InputUI& button = object->AddComponent<InputUI>();
  button.button = kind;
  button.rect = rect;
  return object;
}

engine::GameObject* Power(const char* name, float factor, engine::Rect rect) {
  engine::GameObject* object = engine::GameObject::Create(name);
  PowerupUI& power = object->AddComponent<PowerupUI>();
  power.factor = factor;
  power.rect = rect;
  return object;
}

}  // namespace

TouchControls TouchControls::Create() {
  // Sizes follow the shorter screen side so thumbs find them on any phone.
  float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
  float unit = std::min(w, h) / 8;
  float margin = unit * 0.3f;

  TouchControls controls;
  controls.gamepad = engine::GameObject::Create("Gamepad");
  GamepadUI& pad = controls.gamepad->AddComponent<GamepadUI>();
  pad.Place({margin, margin, unit * 2.6f, unit * 2.6f});
  pad.clickSound = engine::AudioClip::Tone("Gamepad Click", CLICK_HERTZ, CLICK_SECONDS);

  // The right thumb's column over the fire button in the corner: mode, then the power pair,
  // a step further up as a group of their own. Next weapon sits beside fire, level with its middle.
  float fireSize = unit * 1.6f, size = unit * 1.1f;
  engine::Rect fire{w - margin - fireSize, margin, fireSize, fireSize};
  float column = fire.x + (fireSize - size) / 2;
  controls.mobileFire = Button("Mobile Fire", InputUI::Button::Fire, fire);
  controls.mobileSwitchWeapon = Button("Mobile Switch Weapon", InputUI::Button::NextWeapon,
                                       {fire.x - margin - size, fire.y + (fireSize - size) / 2, size, size});
  engine::Rect mode{column, fire.y + fire.height + margin, size, size};
  controls.mobileControlMode = Button("Mobile Control Mode", InputUI::Button::Mode, mode);
  engine::Rect down{column, mode.y + mode.height + margin * 2, size, size};
  controls.powerDown = Power("Power Down", -POWER_STEP, down);
  controls.powerUp = Power("Power Up", POWER_STEP, {column, down.y + down.height + margin, size, size});
  controls.powerSound = engine::GameObject::Create(Tank::POWER_ELEMENT);
  controls.powerSound->AddComponent<engine::AudioSource>().clip =
      engine::AudioClip::Tone("Power", POWER_HERTZ, POWER_SECONDS, POWER_AMPLITUDE);
  return controls;
}

}  // namespace battlefield
