#pragma once
// Draws the rewards panel: a card sliding in from the right with the balance beside a coin,
// the rising "+N", the level and its bar, or the reason the service gave. Windowed game only.
#include "engine/behaviour.h"
#include "engine/object.h"

namespace online {

class ChangeCreditsUI;

class ChangeCreditsPanel : public engine::Behaviour {
 public:
  engine::Handle<ChangeCreditsUI> rewards;

  // Registers the view under the name the panel adds it by.
  static void Install();

  void Awake() override;
  void OnGUI() override;
};

}  // namespace online
