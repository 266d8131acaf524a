#pragma once
// The in-game options in the window: the pause button over the battle, and the menu it
// opens (resume, settings, leave the match). Windowed game only.
#include "engine/behaviour.h"
#include "engine/object.h"
#include "menu/ingame_options.h"

namespace menu {

class InGameOptionsPanel : public engine::Behaviour {
 public:
  engine::Handle<InGameOptions> options;

  void Awake() override;
  void OnGUI() override;

  // Registers the panel for the battlefield.
  static void Install();

 private:
  void DrawShade();
  void DrawPauseButton(float scale);
  void DrawMenu(float scale);
};

}  // namespace menu
