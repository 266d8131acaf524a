#include "menu/ingame_options.h"

#include "engine/cursor.h"
#include "engine/input.h"
#include "engine/time.h"
#include "foundation/scenes.h"
#include "menu/translate.h"

namespace menu {
namespace {

std::string LeaveText() {
  Translate* translate = Translate::Instance();
  return translate ? translate->GetProperty("Menu.LeaveMatch") : std::string();
}

}  // namespace

void InGameOptions::Start() { leaveLabel = LeaveText(); }

void InGameOptions::Menu(bool value) {
  if (leaving || value == open) return;
  if (!value && page == Page::Settings) CloseSettings();
  open = value;
  page = Page::Menu;
  if (open) engine::Cursor::Show();
  else engine::Cursor::Hide();
  leaveLabel = LeaveText();
  // A networked match has other players: it goes on while this one looks at the menu.
  if (open && !session->IsNetworked()) {
    engine::Time::timeScale = 0;
    paused = true;
  } else if (!open && paused) {
    engine::Time::timeScale = 1;
    paused = false;
  }
}

void InGameOptions::OpenSettings() {
  if (!open || leaving) return;
  if (config) config->Open();
  page = Page::Settings;
}

void InGameOptions::CloseSettings() {
  if (page != Page::Settings) return;
  if (config) config->ExitConfig();
  page = Page::Menu;
}

void InGameOptions::LeaveMatch() {
  if (!open || leaving || !sceneChanger) return;
  // Leaving waits out the fade in game time, which a paused match does not pass.
  sceneChanger->force = true;
  std::string asked = leaveLabel;
  sceneChanger->Go2Time(foundation::Scenes::MAIN_MENU, leaveLabel);
  leaving = leaveLabel == asked;
  if (leaving) paused = false;
}

void InGameOptions::PlayClick() {
  if (click) click->Play();
}

void InGameOptions::Update(float) {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  // Back from the settings page is the menu page; from there, the match.
  if (open && page == Page::Settings) CloseSettings();
  else Menu(!open);
}

void InGameOptions::OnDestroy() {
  if (paused) engine::Time::timeScale = 1;
}

}  // namespace menu
