// The whole tutorial, headless, played by fingers on the on-screen controls as a new player
// would: looking around, driving to the crate, refuelling, shooting the bullseye, using the
// reward, turning round and destroying the enemy; then the fade back to the main menu.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <optional>

#include "battlefield/controls/gamepad_ui.h"
#include "battlefield/controls/input_ui.h"
#include "battlefield/controls/powerup_ui.h"
#include "battlefield/controls/tank_controller.h"
#include "battlefield/items/item.h"
#include "battlefield/projectiles/projectile.h"
#include "battlefield/sandbox/lob.h"
#include "battlefield/tank/tank.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "foundation/game_info.h"
#include "foundation/scenes.h"
#include "tutorial/game_camera_tutorial.h"
#include "tutorial/run_tutorial.h"
#include "tutorial/tutorial_overlay.h"
#include "tutorial/tutorial_scene.h"

namespace tutorial {
namespace {

using battlefield::Tank;
using engine::Vector2;
using engine::Vector3;
using Mode = foundation::Enums::MobileControlMode;
using Step = RunTutorial::Step;

constexpr int FINGER = 1;
constexpr int TAP_PAUSE = 20;
// The turret turns 0.75 degrees a frame, and a frame more once the pad is let go.
constexpr float AIMED = 1;
// Degrees above the horizontal the player lobs at.
constexpr float ELEVATION = 20;
// Far more than the lesson needs at a new player's pace.
constexpr int MAX_FRAMES = 60 * 60 * 6;

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

float ElevationOf(Vector3 direction) {
  float length = direction.Magnitude();
  return length > 0 ? std::asin(std::clamp(direction.y / length, -1.0f, 1.0f)) * engine::RAD_TO_DEG : 0;
}

// One finger on the screen, moved frame by frame: on a control it presses it, elsewhere it
// drags the view.
class Finger {
 public:
  // Kinds of place the finger may be on; moving to another kind lifts it first.
  enum Place { Sky, Pad, Button };

  void Put(Vector2 at, Place place = Button) {
    if (down_ && place != place_) return Lift();
    place_ = place;
    if (!down_) engine::Input::FingerDown(FINGER, at);
    else if (at.x != at_.x || at.y != at_.y) engine::Input::FingerMove(FINGER, at);
    down_ = true;
    at_ = at;
  }
  void Lift() {
    if (down_) engine::Input::FingerUp(FINGER, at_);
    down_ = false;
  }
  bool Down() const { return down_; }

 private:
  bool down_ = false;
  Place place_ = Sky;
  Vector2 at_;
};

class TutorialPlaythrough : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Start(engine::EngineOptions::Simulated(3));
    foundation::Scenes::ClearBuilders();
    TutorialScene::Install();
    foundation::Scenes::Register();
  }

  // The tutorial scene, its lesson begun at `start`.
  void Begin(std::optional<Step> start = std::nullopt) {
    TutorialScene::startStep = start;
    engine::SceneManager::LoadScene(foundation::Scenes::TUTORIAL);
    engine::Engine::Tick();
    lesson = engine::GameObject::FindObjectOfType<RunTutorial>();
    ASSERT_NE(lesson, nullptr);
    if (!lesson->mainTank || lesson->mainTank->Dead()) return finger.Lift();
    ASSERT_TRUE(lesson->enemyTank);
  }

  // Plays until the tutorial's scene has gone; the main menu should have replaced it.
  void PlayToTheEnd() {
    int frames = 0;
    while (lesson && frames < MAX_FRAMES) {
      Frame();
      ++frames;
      if (engine::SceneManager::ActiveSceneIndex() != foundation::Scenes::TUTORIAL) break;
      lesson = engine::GameObject::FindObjectOfType<RunTutorial>();
    }
    EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), foundation::Scenes::MAIN_MENU)
        << "stuck at step " << static_cast<int>(last) << " after " << frames << " frames";
  }
  void TearDown() override {
    engine::Input::Reset();
    engine::Engine::Shutdown();
    foundation::Scenes::ClearBuilders();
    foundation::GameInfo::Reset();
    TutorialScene::startStep.reset();
  }

  void Frame() {
    engine::Input::BeginFrame();
    Play();
    engine::Engine::Tick();
  }

  static engine::Rect RectOf(const engine::Handle<engine::GameObject>& control) {
    if (auto* pad = control->GetComponent<battlefield::GamepadUI>()) return pad->rect;
    if (auto* button = control->GetComponent<battlefield::InputUI>()) return button->rect;
    return control->GetComponent<battlefield::PowerupUI>()->rect;
  }
  static Vector2 Centre(engine::Rect r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

  // A pad cell: column and row -1, 0 or 1 from the centre (row 1 is up).
  Vector2 PadCell(int column, int row) const {
    engine::Rect r = RectOf(lesson->gamepadButton);
    return {r.x + r.width * (0.5f + column / 3.0f), r.y + r.height * (0.5f + row / 3.0f)};
  }

  // A tap comes down on one frame and lifts on the next; then the player looks at what it
  // did for a moment before tapping again.
  void Tap(const engine::Handle<engine::GameObject>& control) {
    if (finger.Down()) {
      finger.Lift();
      nextTap = engine::Time::frameCount + TAP_PAUSE;
    } else if (engine::Time::frameCount >= nextTap) {
      finger.Put(Centre(RectOf(control)));
    }
  }

  bool UtilitySelected() const {
    const battlefield::Item* item = lesson->mainTank->GetWeapon();
    return item && item->itemType == battlefield::Item::ItemType::Utility;
  }

  Mode CurrentMode() const {
    return battlefield::TankController::OfHuman(lesson->mainTank.Get())->GetMobileControlMode();
  }

  void TapModeUntil(Mode mode) {
    if (CurrentMode() != mode || finger.Down()) Tap(lesson->modeButton);
  }

  // Drives towards the point, steering with the pad's upper corners.
  void DriveTo(Vector3 goal) {
    Tank& tank = *lesson->mainTank;
    float turn = engine::SignedAngle(Flat(tank.transform().Forward()), Flat(goal - tank.transform().Position()), Vector3::Up());
    finger.Put(PadCell(turn > 6 ? 1 : turn < -6 ? -1 : 0, 1), Finger::Pad);
  }

  // Turns the turret onto the target with the pad, then sets the power that lobs the shell
  // onto it, then fires.
  void ShootAt(Vector3 goal) {
    Tank& tank = *lesson->mainTank;
    if (engine::GameObject::FindObjectOfType<battlefield::Projectile>()) return finger.Lift();
    Vector3 muzzle = tank.projectileStart->Position(), barrel = tank.ProjectileDirection();
    float turn = engine::SignedAngle(Flat(barrel), Flat(goal - muzzle), Vector3::Up());
    float elevation = ElevationOf(barrel);
    if (std::fabs(turn) > AIMED || elevation < ELEVATION) {
      finger.Put(PadCell(turn > AIMED ? 1 : turn < -AIMED ? -1 : 0, elevation < ELEVATION ? 1 : 0), Finger::Pad);
      return;
    }
    std::optional<float> speed = battlefield::Lob::Speed(muzzle, goal, elevation, -engine::Physics::Gravity().y);
    ASSERT_TRUE(speed.has_value());
    float gap = *speed - tank.Strength();
    if (std::fabs(gap) > 0.4f) return finger.Put(gap > 0 ? Centre(RectOf(lesson->powerButton)) : Centre(LowerPowerRect()));
    Tap(lesson->fireButton);
  }

  engine::Rect LowerPowerRect() const {
    for (auto* power : battlefield::PowerupUI::All())
      if (power->factor < 0) return power->rect;
    return {};
  }

  void Play() {
    Step step = lesson->CurrentStep();
    ++framesAt[step];
    if (const TutorialOverlay* overlay = lesson->overlay.Get(); overlay && overlay->message.alpha > 0)
      prompts.insert(overlay->message.text);
    if (step != last) {
      finger.Lift();
      // Markers go only by the tank driving into them: each is left when its step begins.
      if (step == Step::DriveThrough) {
        EXPECT_TRUE(lesson->thirdBlock);
      }
      if (step == Step::TurnAround) {
        EXPECT_TRUE(lesson->fourthBlock);
      }
      if (step == Step::DriveCloser) {
        EXPECT_TRUE(lesson->fifthBlock);
      }
    }
    last = step;
    if (!lesson->mainTank || lesson->mainTank->Dead()) return finger.Lift();
    Tank& tank = *lesson->mainTank;
    switch (step) {
      case Step::Camera:
        // A finger sweeping across the sky, back and forth.
        finger.Put({400 + 300 * std::sin(engine::Time::frameCount * 0.05f), 500}, Finger::Sky);
        break;
      case Step::MoveMode:
      case Step::MoveAgain:
        TapModeUntil(Mode::Move);
        break;
      case Step::AimMode:
      case Step::EnemyAimMode:
        TapModeUntil(Mode::Aim);
        break;
      case Step::Drive:
        if (lesson->gasoline) DriveTo(lesson->gasoline->transform().Position());
        break;
      case Step::SelectCan:
      case Step::SelectItem:
        if (!UtilitySelected() || finger.Down()) Tap(lesson->changeWeaponButton);
        break;
      case Step::UseCan:
      case Step::UseItem:
        if (UtilitySelected() || finger.Down()) Tap(lesson->fireButton);
        break;
      case Step::DriveOn:
        if (lesson->firstBlock) DriveTo(lesson->firstBlock->transform().Position());
        break;
      // Holding on until the bars show what was asked, as the player watches them.
      case Step::RaiseCannon:
        if (ElevationOf(tank.ProjectileDirection()) < ELEVATION) finger.Put(PadCell(0, 1), Finger::Pad);
        else finger.Lift();
        break;
      case Step::Power:
        if (tank.Strength() < RunTutorial::POWER_GOAL + 1) finger.Put(Centre(RectOf(lesson->powerButton)));
        else finger.Lift();
        break;
      case Step::Fire:
      case Step::Missed:
        // A first shot that falls short, if asked for, then one on target.
        if (lesson->bullseye)
          ShootAt(lesson->bullseye->transform().Position() + Vector3{step == Step::Fire && missFirst ? -15.0f : 0, 1, 0});
        break;
      case Step::DriveThrough:
        if (lesson->thirdBlock) DriveTo(lesson->thirdBlock->transform().Position());
        break;
      case Step::TurnAround:
        if (lesson->fourthBlock) DriveTo(lesson->fourthBlock->transform().Position());
        break;
      case Step::EnemySeen:
      case Step::DriveCloser:
        if (lesson->fifthBlock && !tank.Disabled()) DriveTo(lesson->fifthBlock->transform().Position());
        break;
      case Step::FireAtEnemy:
        if (lesson->enemyTank && !tank.Disabled()) ShootAt(lesson->enemyTank->Center());
        break;
      default:
        break;
    }
  }

  RunTutorial* lesson = nullptr;
  Finger finger;
  std::int64_t nextTap = 0;
  bool missFirst = false;
  Step last = Step::Camera;
  std::map<Step, int> framesAt;
  std::set<std::string> prompts;
};

TEST_F(TutorialPlaythrough, ANewPlayerGoesThroughEveryStepAndBackToTheMainMenu) {
  Begin();
  PlayToTheEnd();
  for (int step = 0; step < static_cast<int>(Step::Finish); ++step) {
    Step s = static_cast<Step>(step);
    if (s != Step::Missed) {
      EXPECT_GT(framesAt[s], 0) << "step " << step;
    }
    // Every prompt but the second try's, in the order of the steps.
    if (std::string key = RunTutorial::PromptKey(s); !key.empty()) {
      EXPECT_EQ(prompts.contains(key), s != Step::Missed) << key;
    }
  }
  // A first shot on target goes straight on to the reward.
  EXPECT_LT(framesAt[Step::Missed], 3);
}

TEST_F(TutorialPlaythrough, AMissedFirstShotIsTriedAgainUntilTheBullseyeGoes) {
  missFirst = true;
  Begin();
  PlayToTheEnd();
  EXPECT_TRUE(prompts.contains("Tutorial.9"));
  EXPECT_TRUE(prompts.contains("Tutorial.16"));
}

// As --tutorial-step opens it: the world as the earlier steps leave it, and the lesson
// goes on from there to the end.
TEST_F(TutorialPlaythrough, ALessonBegunAtALaterStepFindsItsWorldReady) {
  for (const char* name : {"3a", "10a", "15"}) {
    SCOPED_TRACE(name);
    std::optional<Step> start = RunTutorial::StepOfPrompt(name);
    ASSERT_TRUE(start.has_value());
    prompts.clear();
    Begin(start);
    PlayToTheEnd();
    EXPECT_TRUE(prompts.contains(std::string("Tutorial.") + name));
    EXPECT_TRUE(prompts.contains("Tutorial.16"));
  }
  EXPECT_FALSE(RunTutorial::StepOfPrompt("17").has_value());
}

TEST_F(TutorialPlaythrough, APlayerWhoDestroysTheirOwnTankIsTakenBackToTheMenu) {
  Begin(RunTutorial::StepOfPrompt("3c"));
  engine::Engine::TickFor(3);
  lesson->mainTank->TakeDamage(lesson->mainTank->Health(), nullptr, true);
  PlayToTheEnd();
}

}  // namespace
}  // namespace tutorial
