#include "menu/invisible_main_menu.h"

#include "engine/engine.h"
#include "foundation/scenes.h"
#include "menu/translate.h"

namespace menu {

void InvisibleMainMenu::OpenMainMenu() {
  if (openPanel == Panel::Options) CloseOptions();
  if (openPanel == Panel::Join && connect) connect->Reset();
  openPanel = Panel::Main;
}

void InvisibleMainMenu::OpenOptions() {
  if (config) config->Open();
  openPanel = Panel::Options;
}

void InvisibleMainMenu::CloseOptions() {
  if (openPanel != Panel::Options) return;
  if (config) config->ExitConfig();
  openPanel = Panel::Main;
}

void InvisibleMainMenu::ChangeLanguage(const std::string& code) {
  Translate* translate = Translate::Instance();
  if (!translate) return;
  translate->SetLanguage(code);
  if (startup) startup->versionText = VersionText();
}

std::string InvisibleMainMenu::VersionText() const {
  Translate* translate = Translate::Instance();
  return (translate ? translate->GetProperty("Menu.Version") : std::string()) + " " + ZARKOL_VERSION;
}

void InvisibleMainMenu::OpenNewGame() {
  if (leaving || !newGame) return;
  OpenMainMenu();
  newGame->Open();
  openPanel = Panel::NewGame;
}

void InvisibleMainMenu::OpenPlayers() {
  if (leaving || !players || openPanel != Panel::NewGame) return;
  players->Open();
  openPanel = Panel::Players;
}

void InvisibleMainMenu::NextPlayer() {
  if (openPanel == Panel::Players && players) players->Next();
}

void InvisibleMainMenu::PreviousPlayer() {
  if (openPanel == Panel::Players && players && players->Previous()) openPanel = Panel::NewGame;
}

void InvisibleMainMenu::OpenMultiplayer() {
  if (leaving) return;
  OpenMainMenu();
  openPanel = Panel::Multiplayer;
}

void InvisibleMainMenu::OpenHost() {
  if (leaving || !host) return;
  OpenMainMenu();
  host->Open();
  openPanel = Panel::Host;
}

void InvisibleMainMenu::HostGame() {
  if (openPanel != Panel::Host || !host) return;
  if (host->Host() == MainMenuHost::Outcome::InRoom) OpenRoom();
}

void InvisibleMainMenu::CloseHostNotice() {
  if (openPanel != Panel::Host || !host || !host->NoticeOpen()) return;
  host->CloseNotice();
  OpenRoom();
}

void InvisibleMainMenu::OpenJoin() {
  if (leaving || !connect) return;
  OpenMainMenu();
  connect->Reset();
  openPanel = Panel::Join;
}

void InvisibleMainMenu::OpenRoom() { openPanel = Panel::Room; }

void InvisibleMainMenu::Tutorial() {
  if (leaving) return;
  leaving = true;
  if (sceneChanger) sceneChanger->ChangeScene(foundation::Scenes::TUTORIAL);
}

void InvisibleMainMenu::QuitGame() {
  if (leaving) return;
  leaving = true;
  if (config && openPanel == Panel::Options) config->ExitConfig();
  engine::Engine::RequestQuit();
}

void InvisibleMainMenu::PlayClick() {
  if (click) click->Play();
}

}  // namespace menu
