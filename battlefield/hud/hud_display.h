#pragma once
// The battle display's elements as the scene holds them: texts, bars and switches that the
// HUD's logic fills and the windowed game's view draws. An element may stand for a scene
// object (an on-screen control, the wind indicator), which is then shown and hidden with it.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/registered.h"
#include "foundation/enums.h"

namespace battlefield {

class Tank;

struct HudElement {
  bool active = true;
  engine::Handle<engine::GameObject> object;

  void SetActive(bool value) {
    active = value;
    if (object) object->SetActive(value);
  }
  bool Active() const { return active; }
};

struct HudText : HudElement {
  std::string text;
  engine::Color color{1, 1, 1, 1};
};

// Shows a fraction 0..1 as the share of its length that is filled.
struct HudBar : HudElement {
  static constexpr float FULL = 1;
  static constexpr float EMPTY = 0;
  float fill = FULL;
};

class HudDisplay : public engine::Behaviour, public engine::Registered<HudDisplay> {
 public:
  // The current tank's figures.
  HudElement hudPanel;
  HudText playerLabel;
  HudBar healthBar, armorBar, strengthBar, gasBar;
  HudText healthLabel, armorLabel, strengthLabel, gasLabel;
  HudText weapon;
  HudText angle, direction, speed, abilityToMove;
  // The round.
  HudText timer;
  HudText windText;
  HudElement windArrowHolder;
  HudText playersAlive;
  HudText mapName;
  HudText winner;
  // The survivor's name under the winner text; empty for a draw.
  HudText winnerName;
  // The survivor itself, which the winner display keeps in sight.
  engine::Handle<Tank> winnerTank;
  HudElement chat;
  // The touch controls (drawn by their own views).
  HudElement mobileControlMode;
  foundation::Enums::MobileControlMode mobileModeIcon = foundation::Enums::MobileControlMode::Camera;
  HudElement gamepad, mobileFire, mobileSwitchWeapon, powerUp, powerDown;
  // The screen areas the display's panels took when last drawn (y up from the bottom); name
  // labels keep out of them. Empty with no window.
  std::vector<engine::Rect> panelAreas;

  HudDisplay();
};

}  // namespace battlefield
