/*
 * Assembles the tutorial scene and hands its objects to RunTutorial, which then runs the lesson.
 * Install registers the tank templates, the ordnance components and the scene's builder, and Build
 * does the work each time that builder runs. Build goes from the ground to what stands on it:
 * terrain and bounds, players, tanks, props, then camera and display. The lesson object stays
 * inactive until its handles are filled. A tank or crate that fails to load leaves its handle null
 * and does not stop the build.
 */
#include "tutorial/tutorial_scene.h"

#include <memory>
#include <string>

#include "battlefield/controls/tank_controller.h"
#include "battlefield/hud/battle_display.h"
#include "battlefield/hud/update_tank_ui.h"
#include "battlefield/items/item.h"
#include "battlefield/items/ordnance_components.h"
#include "battlefield/projectiles/world.h"
#include "battlefield/sandbox/sandbox.h"
#include "battlefield/tank/tank.h"
#include "battlefield/tank/tank_templates.h"
#include "battlefield/terrain/battlefield_bounds.h"
#include "battlefield/terrain/battlefield_terrain.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/music.h"
#include "engine/time.h"
#include "foundation/game_info.h"
#include "foundation/player.h"
#include "foundation/scene_changer.h"
#include "foundation/scenes.h"
#include "tutorial/game_camera_tutorial.h"
#include "tutorial/tutorial_course.h"
#include "tutorial/tutorial_overlay.h"
#include "tutorial/tutorial_props.h"

namespace tutorial {
namespace {

using Step = RunTutorial::Step;
using engine::Vector2;

constexpr const char* WEAPON = "Items/BasicProjectile";
constexpr const char* MUSIC = "Music/Hills";
constexpr engine::Color BLACK{0.06f, 0.06f, 0.07f, 1};
constexpr engine::Color YELLOW{0.95f, 0.8f, 0.1f, 1};

std::shared_ptr<foundation::Player> MakePlayer(const char* id, engine::Color color, bool human) {
  auto player = std::make_shared<foundation::Player>();
  player->SetPlayerId(id);
  player->SetPlayerColor(color);
  player->SetHuman(human);
  return player;
}

// Both are ground vectors (x, z). The facing gives a direction and is not normalised here: from
// the fifth marker to the enemy it is (64 - 92, 79 - 84) = (-28, -5).
struct Placement {
  Vector2 spot;
  Vector2 facing;
};

// Where the player's tank stands when the lesson begins at `step`: at the marker the steps
// before it lead to, facing on along the course.
Placement StartFor(Step step) {
  using C = TutorialCourse;
  // True when the lesson begins at `first` or later. This relies on the declaration order of Step,
  // and the tests below must go from the latest step to the earliest because the first match wins.
  // Step::Power, for example, fails the first three and passes Target, so the tank stands at the
  // first marker.
  auto at = [step](Step first) { return static_cast<int>(step) >= static_cast<int>(first); };
  if (at(Step::EnemyAimMode)) return {C::FIFTH_BLOCK, C::ENEMY - C::FIFTH_BLOCK};
  if (at(Step::EnemySeen)) return {C::FOURTH_BLOCK, C::FIFTH_BLOCK - C::FOURTH_BLOCK};
  if (at(Step::TurnAround)) return {C::THIRD_BLOCK, {1, 0}};
  if (at(Step::Target)) return {C::FIRST_BLOCK, {1, 0}};
  if (at(Step::SelectCan)) return {C::GASOLINE, {1, 0}};
  return {C::START, {1, 0}};
}

battlefield::Tank* Spawn(const char* path, const std::shared_ptr<foundation::Player>& player, Placement placement,
                         const battlefield::World& world) {
  return battlefield::Sandbox::SpawnTank(path, player, TutorialCourse::OnGround(placement.spot),
                                         {placement.facing.x, 0, placement.facing.y}, world);
}

// A headless run still gets the source, set to loop and routed to the music group, but with no
// clip loaded and nothing playing.
engine::AudioSource& AddMusic() {
  engine::GameObject* object = engine::GameObject::Create("Music");
  auto& music = object->AddComponent<engine::AudioSource>();
  music.loop = true;
  music.outputAudioMixerGroup = engine::AudioMixer::MUSIC_VOLUME;
  // Nobody hears a headless lesson.
  if (!engine::Engine::IsHeadless()) {
    music.clip = engine::Music::Theme(MUSIC);
    music.Play();
  }
  return music;
}

}  // namespace

// Must run before the tutorial scene is opened, since Build spawns tanks and items and relies on
// these registrations. The builder drops the lesson reference that Build returns.
void TutorialScene::Install() {
  battlefield::TankTemplates::Register();
  battlefield::RegisterOrdnanceComponents();
  foundation::Scenes::AddBuilder(foundation::Scenes::TUTORIAL, [] { Build(); });
}

RunTutorial& TutorialScene::Build() {
  using C = TutorialCourse;
  engine::Time::targetFrameRate = 60;
  // Once: the tutorial opened again from the menu starts at the beginning.
  const Step first = startStep.value_or(Step::Camera);
  startStep.reset();
  // A lesson on one device: the tanks and their shells keep their own copies of it.
  battlefield::World world;
  world.terrain = &C::BuildTerrain();
  // Made after the terrain because the bounds are created from its data. Both pointers must be set
  // before the first Spawn, which passes this world on to the tank.
  world.bounds = &battlefield::BattlefieldBounds::Create(*world.terrain->Data());

  engine::GameObject* holder = engine::GameObject::Create("Tutorial");
  // Inactive while it is being wired up, so that the lesson does not start with empty handles.
  holder->SetActive(false);
  auto& lesson = holder->AddComponent<RunTutorial>();
  lesson.firstStep = first;

  // The lesson's two players make up the match.
  lesson.player = MakePlayer("Tutorial", BLACK, true);
  lesson.enemy = MakePlayer("Enemy", YELLOW, false);
  // Reset comes before the assignments, so that the match state left from an earlier game does not
  // mix with the lesson's players and round.
  foundation::GameInfo::Reset();
  foundation::GameInfo::players = {lesson.player, lesson.enemy};
  // The starting weapon goes into the inventory before the tank is spawned for this player. If the
  // resource does not load, the build goes on without it.
  if (battlefield::Item* weapon = battlefield::Item::Create(WEAPON))
    battlefield::Item::AddItem(*weapon, lesson.player->Inventory());
  foundation::GameInfo::SetRounds(foundation::GameInfo::Rounds() + 1);

  battlefield::Tank* tank = Spawn(PLAYER_TANK, lesson.player, StartFor(first), world);
  // Only the player's tank is marked as a tutorial tank and given a controller here; the enemy
  // gets neither.
  if (tank) {
    tank->tutorial = true;
    tank->gameObject().AddComponent<battlefield::TankController>();
  }
  lesson.mainTank = tank;
  battlefield::Tank* enemyTank = Spawn(ENEMY_TANK, lesson.enemy, {C::ENEMY, C::FIFTH_BLOCK - C::ENEMY}, world);
  // Set after spawning, so it replaces the health the tank came with.
  if (enemyTank) enemyTank->health = ENEMY_HEALTH;
  lesson.enemyTank = enemyTank;

  // The props are placed the same way whichever step comes first. Bringing them to the state that
  // earlier steps would have left is up to the lesson.
  lesson.gasoline = TutorialProps::Crate(RunTutorial::CAN_ITEM, C::GASOLINE);
  lesson.firstBlock = &TutorialProps::Marker("First Block", C::FIRST_BLOCK);
  lesson.secondBlock = &TutorialProps::Barrier("Second Block", C::SECOND_BLOCK);
  lesson.secondBlock2 = &TutorialProps::Barrier("Second Block 2", C::SECOND_BLOCK_2);
  lesson.bullseye = &TutorialProps::Bullseye(C::BULLSEYE);
  lesson.thirdBlock = &TutorialProps::Marker("Third Block", C::THIRD_BLOCK);
  lesson.fourthBlock = &TutorialProps::Marker("Fourth Block", C::FOURTH_BLOCK);
  lesson.fifthBlock = &TutorialProps::Marker("Fifth Block", C::FIFTH_BLOCK);

  // The camera comes before the display, which is created for it.
  GameCameraTutorial& camera = GameCameraTutorial::CreateRig();
  lesson.tutorialCamera = &camera;
  battlefield::BattleDisplay display = battlefield::BattleDisplay::Create(foundation::NullSession::Local(), camera);
  display.hud->TutorialMode(true);
  lesson.hud = display.hud;
  // The lesson keeps the on-screen controls themselves, so that the finger can be pointed at the
  // one a step is about.
  lesson.modeButton = display.controls.mobileControlMode;
  lesson.powerButton = display.controls.powerUp;
  lesson.gamepadButton = display.controls.gamepad;
  lesson.fireButton = display.controls.mobileFire;
  lesson.changeWeaponButton = display.controls.mobileSwitchWeapon;
  lesson.overlay = &engine::GameObject::Create("Tutorial Overlay")->AddComponent<TutorialOverlay>();

  lesson.sceneChanger = engine::GameObject::FindObjectOfType<foundation::SceneChanger>();
  // Without a scene changer no music object is created at all.
  if (lesson.sceneChanger) lesson.sceneChanger->music = &AddMusic();
  // Has to stay last: from here the lesson can run and use everything assigned above.
  holder->SetActive(true);
  return lesson;
}

}  // namespace tutorial
