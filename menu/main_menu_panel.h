#pragma once
// The title screen drawn over the backdrop: the logo, the main buttons, the language list,
// the version, and whichever dialog is open (options, a local game's set-up). Windowed game only.
#include "engine/behaviour.h"
#include "engine/object.h"
#include "menu/invisible_main_menu.h"

namespace menu {

class MainMenuPanel : public engine::Behaviour {
 public:
  engine::Handle<InvisibleMainMenu> menu;

  void Awake() override;
  void OnGUI() override;

  // Registers the panel for the main menu scene (and the in-game options' panel) and takes
  // the device's language from the system settings.
  static void Install();

 private:
  void DrawBackdropShade(float scale);
  void DrawLogo(float scale);
  void DrawMainButtons(float scale);
  void DrawCreditsButton(float scale);
  void DrawLanguageList(float scale);
  void DrawVersion(float scale);
  void DrawOptions(float scale);
  // The message window: a text and the button that closes it.
  void DrawMessage(float scale);
  bool MenuButton(const std::string& label, float width, float height, bool primary);
};

}  // namespace menu
