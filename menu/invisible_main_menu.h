#pragma once
// The main menu's controller: which panel is open, the language, the version text, and the
// ways out (a quick local match, quitting). The panels themselves are drawn by the views.
#include <string>

#include "engine/audio_source.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "foundation/scene_changer.h"
#include "foundation/startup.h"
#include "menu/main_menu_config.h"

namespace menu {

class InvisibleMainMenu : public engine::Behaviour {
 public:
  enum class Panel { Main, Options };

  engine::Handle<foundation::Startup> startup;
  engine::Handle<foundation::SceneChanger> sceneChanger;
  engine::Handle<MainMenuConfig> config;
  engine::Handle<engine::AudioSource> music;
  engine::Handle<engine::AudioSource> click;

  Panel OpenPanel() const { return openPanel; }
  void OpenMainMenu();
  void OpenOptions();
  // Closing the options stores the settings.
  void CloseOptions();

  // The language list's choice, by code.
  void ChangeLanguage(const std::string& code);
  // "Version 0.1.0" in the current language.
  std::string VersionText() const;

  // A local match, one human against one computer player, behind the fade.
  void Play();
  void QuitGame();
  bool Leaving() const { return leaving; }

  void PlayClick();

 private:
  Panel openPanel = Panel::Main;
  bool leaving = false;
};

}  // namespace menu
