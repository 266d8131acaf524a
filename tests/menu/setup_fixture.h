/*
 * Wires the set-up pages together by hand, without loading the menu scene, and offers helpers to
 * open the players page and to build the menu a second time. The components belong to the engine
 * and the fixture only points at them, so the pointers are good until a rebuild or TearDown. Much
 * of what the pages change is static and survives the engine, which is why TearDown resets more
 * than SetUp creates.
 */
#pragma once
// A main menu object with the set-up's two pages and a scene changer, over a small
// translation table and the basic weapon's template.
#include <gtest/gtest.h>

#include "battlefield/items/ordnance_components.h"
#include "tests/fake_session.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "foundation/game_info.h"
#include "foundation/scene_changer.h"
#include "foundation/scenes.h"
#include "menu/invisible_main_menu.h"
#include "menu/main_menu_new_game_options.h"
#include "menu/main_menu_players.h"
#include "tests/menu/menu_fixture.h"

namespace menu {

constexpr const char* SETUP_TABLE = R"({
  "en": {
    "Menu": {"Back": "Back", "NextPlayer": "Next player", "PrevPlayer": "Previous player",
             "StartGame": "Start game", "LeaveMatch": "Leave match"},
    "Phrases": {"Player": "Player", "Human": "Human", "CPU": "CPU", "On": "On", "Off": "Off",
                "Random": "Random", "WinnersFirst": "Winners first", "LosersFirst": "Losers first",
                "AreYouSure": "Are you sure?", "Easy": "Easy", "Normal": "Normal", "Hard": "Hard"}
  }
})";

// SetUp stores this under Items with the file name BasicProjectile, the same name as its
// reference.
constexpr const char* BASIC_WEAPON = R"({"name": "Basic Weapon", "components": [
  {"type": "Item", "itemName": "Basic Weapon", "description": "A plain shell.", "cost": 0,
   "reference": "BasicProjectile", "itemType": "Weapon", "unlimited": true}]})";

class SetupFixture : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    WriteAsset("translation.json", SETUP_TABLE);
    WriteAsset("Items/BasicProjectile.json", BASIC_WEAPON);
    foundation::GameInfo::GetGameConfig().language = "en";
    battlefield::RegisterOrdnanceComponents();
    foundation::Scenes::Register();

    engine::GameObject* object = engine::GameObject::Create("Main Menu");
    options = &object->AddComponent<MainMenuNewGameOptions>();
    players = &object->AddComponent<MainMenuPlayers>();
    players->options = options;
    // The scene changer has an object of its own, so destroying the menu object in RebuildMenu
    // does not take it along.
    players->sceneChanger = &engine::GameObject::Create("Scene Changer")->AddComponent<foundation::SceneChanger>();
    menu = &object->AddComponent<InvisibleMainMenu>();
    menu->newGame = options;
    menu->players = players;
    menu->sceneChanger = players->sceneChanger;
  }
  // The account source and the remembered players are static and would carry over into the next
  // test. The game state is reset after the base has shut the engine down, so no running component
  // can change it again.
  void TearDown() override {
    MainMenuPlayers::SetAccountSource(nullptr);
    MainMenuPlayers::ForgetRemembered();
    foundation::Scenes::ClearBuilders();
    MenuFixture::TearDown();
    foundation::GameInfo::Reset();
    foundation::GameInfo::gameRules = foundation::GameRules();
    foundation::GameInfo::maxRounds = 8;
    engine::Time::timeScale = 1;
  }

  // The main menu's set-up anew, as when the menu scene loads again.
  void RebuildMenu() {
    engine::Object::Destroy(&menu->gameObject());
    // Running a frame lets the destruction take effect before the new object is built. Pointers a
    // test copied from the old menu are stale from here on.
    engine::Engine::Tick();
    engine::GameObject* object = engine::GameObject::Create("Main Menu");
    options = &object->AddComponent<MainMenuNewGameOptions>();
    players = &object->AddComponent<MainMenuPlayers>();
    players->options = options;
    menu = &object->AddComponent<InvisibleMainMenu>();
    menu->newGame = options;
    menu->players = players;
  }

  // The set-up opened with that many players and rounds.
  void OpenPlayers(int count, int rounds = 8) {
    // The order matters: opening the new game page sets its sliders from the current rules, so the
    // counts are changed after that and before the players page opens.
    menu->OpenNewGame();
    options->ChangePlayers(count);
    options->ChangeRounds(rounds);
    menu->OpenPlayers();
  }

  MainMenuNewGameOptions* options = nullptr;
  MainMenuPlayers* players = nullptr;
  InvisibleMainMenu* menu = nullptr;
  tests::FakeSession session;
};

}  // namespace menu
