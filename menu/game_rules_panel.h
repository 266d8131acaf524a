#pragma once
// The rules panel of a networked match's room in the window, drawn while its GameRulesUI is
// open: the host's controls, or the same greyed out for everyone else. Windowed game only.
#include "engine/behaviour.h"
#include "engine/object.h"
#include "menu/game_rules_ui.h"

namespace menu {

class GameRulesPanel : public engine::Behaviour {
 public:
  engine::Handle<GameRulesUI> rules;

  void Awake() override;
  void OnGUI() override;

  // Registers the view as "GameRulesPanel", for objects that hold a GameRulesUI.
  static void Install();
};

}  // namespace menu
