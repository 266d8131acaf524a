#include "menu/invisible_main_menu.h"

#include "engine/engine.h"
#include "foundation/scenes.h"
#include "menu/main_menu_account.h"
#include "menu/translate.h"

namespace menu {

void InvisibleMainMenu::OpenMainMenu() {
  if (openPanel == Panel::Options) CloseOptions();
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
  if (account) account->RefreshAccountText();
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

void InvisibleMainMenu::OpenLogin() {
  if (leaving || !login) return;
  OpenMainMenu();
  login->Open();
  openPanel = Panel::Login;
}

void InvisibleMainMenu::OpenRegister() {
  if (leaving || !createAccount) return;
  OpenMainMenu();
  createAccount->Open();
  openPanel = Panel::Register;
}

void InvisibleMainMenu::AskLogout() {
  if (leaving || !account || !account->Online()) return;
  OpenMainMenu();
  openPanel = Panel::LogoutQuery;
}

void InvisibleMainMenu::ConfirmLogout() {
  if (openPanel != Panel::LogoutQuery) return;
  if (account) account->Logout();
  openPanel = Panel::Main;
}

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
