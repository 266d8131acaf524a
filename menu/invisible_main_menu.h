#pragma once
// The main menu's controller: which panel is open, the language, the version text, and the
// ways out (a local game's set-up, the tutorial, quitting). The panels are drawn by the views.
#include <string>

#include "engine/audio_source.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "foundation/scene_changer.h"
#include "foundation/startup.h"
#include "menu/credits.h"
#include "menu/lobby.h"
#include "menu/main_menu_config.h"
#include "menu/main_menu_connect.h"
#include "menu/main_menu_host.h"
#include "menu/main_menu_new_game_options.h"
#include "menu/main_menu_players.h"
#include "online/main_menu_create_account.h"
#include "online/main_menu_learn.h"
#include "online/main_menu_login.h"
#include "online/main_menu_profile.h"
#include "online/main_menu_public_servers.h"

namespace menu {

class MainMenuAccount;

class InvisibleMainMenu : public engine::Behaviour {
 public:
  // At most one is open. Room: a networked match's lobby, whose panels draw themselves.
  // Message: the message window, which leads on to another panel when closed.
  enum class Panel { Main, Options, NewGame, Players, Credits, Multiplayer, Host, Join, PublicServers, Room, Login, Register,
                     LogoutQuery, AccountError, Profile, Learn, Message };

  engine::Handle<foundation::Startup> startup;
  engine::Handle<foundation::SceneChanger> sceneChanger;
  engine::Handle<MainMenuConfig> config;
  engine::Handle<MainMenuNewGameOptions> newGame;
  engine::Handle<MainMenuPlayers> players;
  engine::Handle<Credits> credits;
  engine::Handle<MainMenuHost> host;
  engine::Handle<MainMenuConnect> connect;
  engine::Handle<online::MainMenuPublicServers> publicServers;
  engine::Handle<engine::AudioSource> music;
  engine::Handle<engine::AudioSource> click;
  engine::Handle<online::MainMenuLogin> login;
  engine::Handle<online::MainMenuCreateAccount> createAccount;
  engine::Handle<MainMenuAccount> account;
  engine::Handle<online::MainMenuProfile> profile;
  engine::Handle<online::MainMenuLearn> learn;
  engine::Handle<Lobby> lobby;

  Panel OpenPanel() const { return openPanel; }
  void OpenMainMenu();
  void OpenOptions();
  // Closing the options stores the settings.
  void CloseOptions();
  // The credits roll only while they are open.
  void OpenCredits();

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
  // Networked games: the choice between hosting and joining, then either panel.
  void OpenMultiplayer();
  void OpenHost();
  void HostGame();
  // The public-network notice was read: the room opens.
  void CloseHostNotice();
  void OpenJoin();
  // The public servers the account service lists, for a logged-in player only.
  void OpenPublicServers();
  void OpenRoom();
  // The room is left: back to where it was entered from (the Join panel or the
  // multiplayer choice).
  void LeaveRoom();

  // The message window with a text already translated; closing it opens `next`.
  void ShowMessage(std::string text, Panel next = Panel::Main);
  const std::string& MessageText() const { return message; }
  void CloseMessage();

  // The account panels; the logout asks first.
  void OpenLogin();
  void OpenRegister();
  void AskLogout();
  void ConfirmLogout();
  // The logged-in player's record.
  void OpenProfile();
  // The news, the lessons and the friend invitation.
  void OpenLearn();
  // The account's error window (the reason the service turned the player away).
  void OpenAccountError();

  // The tutorial scene, behind the fade.
  void Tutorial();
  void QuitGame();
  bool Leaving() const { return leaving; }

  void PlayClick();

  // The Back key (Escape, a phone's back button): one step back towards the main panel
  // (the options close and are stored, the players page returns to the rules page).
  void Back();
  void Update(float deltaTime) override;

 private:
  Panel openPanel = Panel::Main;
  // Where the room was entered from.
  Panel roomEntrance = Panel::Multiplayer;
  std::string message;
  Panel afterMessage = Panel::Main;
  bool leaving = false;
};

}  // namespace menu
