#include "menu/invisible_main_menu.h"

#include <memory>

#include "battlefield/items/item.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "foundation/constants.h"
#include "foundation/game_info.h"
#include "foundation/scenes.h"
#include "menu/translate.h"

namespace menu {
namespace {

constexpr std::string_view BASIC_WEAPON = "Items/BasicProjectile";

std::shared_ptr<foundation::Player> MakePlayer(std::string name, int color, bool human) {
  auto player = std::make_shared<foundation::Player>();
  player->SetPlayerId(std::move(name));
  player->SetPlayerColor(foundation::Constants::ColorSwatch[color]);
  player->SetHuman(human);
  player->SetTankModel(1);
  if (battlefield::Item* weapon = battlefield::Item::Create(BASIC_WEAPON))
    battlefield::Item::AddItem(*weapon, player->Inventory());
  return player;
}

}  // namespace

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
}

std::string InvisibleMainMenu::VersionText() const {
  Translate* translate = Translate::Instance();
  return (translate ? translate->GetProperty("Menu.Version") : std::string()) + " " + ZARKOL_VERSION;
}

void InvisibleMainMenu::Play() {
  if (leaving) return;
  leaving = true;
  foundation::GameInfo::Reset();
  Translate* translate = Translate::Instance();
  std::string human = (translate ? translate->GetProperty("Phrases.Player") : std::string()) + " 1";
  const auto& names = foundation::Constants::names;
  std::string computer(names[engine::Random::Range(0, static_cast<int>(names.size()))]);
  auto& players = foundation::GameInfo::Players();
  players.push_back(MakePlayer(human, 1, true));
  players.push_back(MakePlayer(computer, 2, false));
  if (sceneChanger) sceneChanger->Go(foundation::Scenes::BATTLEFIELD);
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
