#pragma once
// The lesson itself: one prompt at a time, the finger on the control to use, and a wait
// until the player has done what was asked, often told by a marker of the scene that goes
// when the tank drives into it or a shot hits it. It drives no match: to the on-screen
// controls it is the turn source, whose current tank is always the player's.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "battlefield/controls/turn_source.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "foundation/enums.h"

namespace foundation {
class Player;
class SceneChanger;
}  // namespace foundation

namespace battlefield {
class Tank;
class UpdateTankUI;
}  // namespace battlefield

namespace tutorial {

class GameCameraTutorial;
class TutorialOverlay;

class RunTutorial : public engine::Behaviour, public battlefield::TurnSource {
 public:
  // The steps in their order; each but the last three shows its prompt first.
  enum class Step {
    Camera, MoveMode, Drive, SelectCan, UseCan, DriveOn, Target, AimMode, RaiseCannon, Power, Fire, Missed,
    SelectItem, UseItem, MoveAgain, DriveThrough, TurnAround, EnemySeen, DriveCloser, EnemyAimMode, FireAtEnemy,
    Victory, Finish, Done
  };

  static constexpr float INITIAL_WAIT = 2;
  // Degrees of camera turning the first step asks for.
  static constexpr float CAMERA_GOAL = 500;
  // Degrees above the tank's deck the barrel must point.
  static constexpr float CANNON_GOAL = 15;
  static constexpr float POWER_GOAL = 25;
  static constexpr float SHOT_CHECK_INTERVAL = 0.1f;
  static constexpr float AFTER_SHOT_WAIT = 2;
  // What the crate on the way holds.
  static constexpr const char* CAN_ITEM = "Items/Gasoline";

  // The scene's objects.
  engine::Handle<battlefield::Tank> mainTank;
  engine::Handle<battlefield::Tank> enemyTank;
  engine::Handle<TutorialOverlay> overlay;
  // Markers and the bullseye wait hidden until the step that heads for them.
  engine::Handle<engine::GameObject> firstBlock, thirdBlock, fourthBlock, fifthBlock, bullseye;
  engine::Handle<engine::GameObject> secondBlock, secondBlock2;
  engine::Handle<engine::GameObject> gasoline;
  engine::Handle<engine::GameObject> modeButton, powerButton, gamepadButton, fireButton, changeWeaponButton;
  engine::Handle<battlefield::UpdateTankUI> hud;
  engine::Handle<GameCameraTutorial> tutorialCamera;
  engine::Handle<foundation::SceneChanger> sceneChanger;
  std::shared_ptr<foundation::Player> player;
  std::shared_ptr<foundation::Player> enemy;
  // The target's reward, given once it is hit, to learn choosing and using an item with.
  std::string rewardItem = "Items/Gasoline";
  // How far along a control the finger points: 0.4 × factor of its width.
  float factor = 1;
  // Where the lesson begins; a later step finds the world as the steps before left it.
  Step firstStep = Step::Camera;

  // The prompt key of a step ("Tutorial.3a"); empty for the steps without one.
  static std::string PromptKey(Step step);
  // The step whose prompt is "Tutorial.<name>" ("1" to "16", "3a", "10a"...); none otherwise.
  static std::optional<Step> StepOfPrompt(std::string_view name);

  Step CurrentStep() const { return step_; }

  // TurnSource: the controls act on the player's tank.
  battlefield::Tank* CurrentTank() const override;
  bool OnGoingGame() const override { return true; }

  // Fades the prompt in, holds it `seconds`, fades it out; done once it has gone.
  engine::Routine ShowMessage(std::string text, float seconds);
  void PointFingerAt(const engine::GameObject* control);
  void EndPointFinger();

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Main();
  engine::Routine Lesson(Step step);
  engine::Routine Prompt(Step step, float seconds);
  // The world as the steps before `step` leave it, for a lesson begun there.
  void SkipTo(Step step);
  // A new item of the resource in the player's inventory.
  void GiveItem(const std::string& path);
  // Waits for the step's condition, or for the player's tank to be lost.
  engine::Until Done(std::function<bool()> condition) const;
  bool TankLost() const;
  static void Show(const engine::Handle<engine::GameObject>& object);
  // The tank's view, restored when the camera is unlocked, made to look past it at `point`.
  void ViewTowards(engine::Vector3 point);
  void EnableTank();
  void StopTank();
  bool InMode(foundation::Enums::MobileControlMode mode) const;
  bool ItemSelected() const;
  int InventoryEntries() const;
  bool CannonRaised() const;

  Step step_ = Step::Camera;
  // Where the enemy fell, for the view of the victory.
  engine::Vector3 enemyWreck_;
};

}  // namespace tutorial
