#pragma once
// The main menu's controller: which panel is open, the language, the version text, and the
// ways out (a local game's set-up, the tutorial, quitting). The panels are drawn by the views.
#include <string>

#include "engine/audio_source.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "foundation/scene_changer.h"
#include "foundation/startup.h"
#include "menu/main_menu_config.h"
#include "menu/main_menu_new_game_options.h"
#include "menu/main_menu_players.h"
#include "online/main_menu_create_account.h"
#include "online/main_menu_login.h"

namespace menu {

class MainMenuAccount;

class InvisibleMainMenu : public engine::Behaviour {
 public:
  // At most one is open.
  enum class Panel { Main, Options, NewGame, Players, Login, Register, LogoutQuery };

  engine::Handle<foundation::Startup> startup;
  engine::Handle<foundation::SceneChanger> sceneChanger;
  engine::Handle<MainMenuConfig> config;
  engine::Handle<MainMenuNewGameOptions> newGame;
  engine::Handle<MainMenuPlayers> players;
  engine::Handle<engine::AudioSource> music;
  engine::Handle<engine::AudioSource> click;
  engine::Handle<online::MainMenuLogin> login;
  engine::Handle<online::MainMenuCreateAccount> createAccount;
  engine::Handle<MainMenuAccount> account;

  Panel OpenPanel() const { return openPanel; }
  void OpenMainMenu();
  void OpenOptions();
  // Closing the options stores the settings.
  void CloseOptions();

  // The language list's choice, by code.
  void ChangeLanguage(const std::string& code);
  // "Version 0.1.0" in the current language.
  std::string VersionText() const;

  // A local game's set-up: the rules page, then the players page.
  void OpenNewGame();
  void OpenPlayers();
  // The players page's two buttons; going back from the first player returns to the rules.
  void NextPlayer();
  void PreviousPlayer();
  // The account panels; the logout asks first.
  void OpenLogin();
  void OpenRegister();
  void AskLogout();
  void ConfirmLogout();

  // The tutorial scene, behind the fade.
  void Tutorial();
  void QuitGame();
  bool Leaving() const { return leaving; }

  void PlayClick();

 private:
  Panel openPanel = Panel::Main;
  bool leaving = false;
};

}  // namespace menu
