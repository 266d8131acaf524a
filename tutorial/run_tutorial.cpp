/*
 * Plays the lesson as one coroutine: Start prepares the view and the world, then Main walks
 * through the steps in enum order and awaits Lesson for each. A step typically points the finger
 * at a control, shows its prompt and then waits through Done until the world shows that the player
 * has done what was asked. Steps communicate through shared state: marker handles that become
 * empty, the tank's disabled flag, the controller's mode and the inventory. SkipTo rebuilds that
 * state for a lesson begun later, so a change to what a step leaves behind usually needs a
 * matching change there.
 */
#include "tutorial/run_tutorial.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battlefield/controls/gamepad_ui.h"
#include "battlefield/controls/input_ui.h"
#include "battlefield/controls/powerup_ui.h"
#include "battlefield/controls/tank_controller.h"
#include "battlefield/hud/update_tank_ui.h"
#include "battlefield/items/item.h"
#include "battlefield/projectiles/projectile.h"
#include "battlefield/tank/tank.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "foundation/game_info.h"
#include "foundation/player.h"
#include "foundation/scene_changer.h"
#include "foundation/scenes.h"
#include "foundation/translator.h"
#include "tutorial/game_camera_tutorial.h"
#include "tutorial/tutorial_overlay.h"

namespace tutorial {
namespace {

using Mode = foundation::Enums::MobileControlMode;
using battlefield::Item;

struct StepPrompt {
  RunTutorial::Step step;
  const char* name;
};

// Both lookups search this table, so its order does not matter. UseItem, DriveThrough, Finish and
// Done have no entry, and PromptKey gives an empty string for them.
constexpr std::array<StepPrompt, 20> PROMPTS{{
    {RunTutorial::Step::Camera, "1"},          {RunTutorial::Step::MoveMode, "2"},
    {RunTutorial::Step::Drive, "3"},           {RunTutorial::Step::SelectCan, "3a"},
    {RunTutorial::Step::UseCan, "3b"},         {RunTutorial::Step::DriveOn, "3c"},
    {RunTutorial::Step::Target, "4"},          {RunTutorial::Step::AimMode, "5"},
    {RunTutorial::Step::RaiseCannon, "6"},     {RunTutorial::Step::Power, "7"},
    {RunTutorial::Step::Fire, "8"},            {RunTutorial::Step::Missed, "9"},
    {RunTutorial::Step::SelectItem, "10"},     {RunTutorial::Step::MoveAgain, "10a"},
    {RunTutorial::Step::TurnAround, "11"},     {RunTutorial::Step::EnemySeen, "12"},
    {RunTutorial::Step::DriveCloser, "13"},    {RunTutorial::Step::EnemyAimMode, "14"},
    {RunTutorial::Step::FireAtEnemy, "15"},    {RunTutorial::Step::Victory, "16"},
}};

// The view from behind the tank that the lesson turns to what it has just shown.
constexpr float VIEW_PITCH = 18;
constexpr float VIEW_ZOOM = -18;

// Relies on the enum listing the steps in the order they are played. The comparison is strict: a
// step does not come after itself.
bool After(RunTutorial::Step step, RunTutorial::Step than) { return static_cast<int>(step) > static_cast<int>(than); }

// The screen rectangle of an on-screen control, whichever kind it is.
std::optional<engine::Rect> ControlRect(const engine::GameObject& control) {
  if (auto* pad = control.GetComponent<battlefield::GamepadUI>()) return pad->rect;
  if (auto* button = control.GetComponent<battlefield::InputUI>()) return button->rect;
  if (auto* power = control.GetComponent<battlefield::PowerupUI>()) return power->rect;
  return std::nullopt;
}

// Clears the handle as well, so conditions such as !firstBlock hold at once.
void Remove(engine::Handle<engine::GameObject>& object) {
  if (object) engine::Object::Destroy(object.Get());
  object = nullptr;
}

}  // namespace

std::string RunTutorial::PromptKey(Step step) {
  for (const StepPrompt& prompt : PROMPTS)
    if (prompt.step == step) return std::string("Tutorial.") + prompt.name;
  return {};
}

// Takes the bare name, "3a" rather than "Tutorial.3a"; an unknown name such as "17" gives nullopt.
std::optional<RunTutorial::Step> RunTutorial::StepOfPrompt(std::string_view name) {
  for (const StepPrompt& prompt : PROMPTS)
    if (name == prompt.name) return prompt.step;
  return std::nullopt;
}

battlefield::Tank* RunTutorial::CurrentTank() const { return mainTank.Get(); }

void RunTutorial::Start() {
  // Returning here means Main is never started, so the steps may use tutorialCamera without
  // testing it first.
  if (!mainTank || !overlay || !tutorialCamera) {
    engine::Log::Error("The tutorial needs its tank, its overlay and its camera");
    return;
  }
  if (hud) hud->SetTank(mainTank.Get());
  tutorialCamera->tank = mainTank.Get();
  // The first view looks along the way ahead.
  ViewTowards(mainTank->transform().Position() + mainTank->transform().Forward());
  // Must come before the routine starts, so that the first step finds its markers, items and mode
  // in place.
  if (firstStep != Step::Camera) SkipTo(firstStep);
  StartRoutine(Main());
}

void RunTutorial::OnDestroy() { foundation::GameInfo::Reset(); }

engine::Routine RunTutorial::Main() {
  co_await engine::Seconds(INITIAL_WAIT);
  for (int step = static_cast<int>(firstStep); step < static_cast<int>(Step::Done); ++step) {
    // A player who destroyed their own tank has nothing left to learn with: back to the menu.
    if (TankLost()) {
      if (step < static_cast<int>(Step::Finish)) engine::Log::Info("The tutorial's tank is destroyed: the lesson ends");
      // Changing the loop variable itself skips everything up to Finish, Victory included. The max
      // keeps a loss noticed later from moving the lesson backwards.
      step = std::max(step, static_cast<int>(Step::Finish));
    }
    step_ = static_cast<Step>(step);
    co_await Lesson(step_);
  }
}

// Returns only after the text has faded out again, so the step's condition is first tested then.
// Conditions look at lasting state, so something done while the text showed still counts.
engine::Routine RunTutorial::Prompt(Step step, float seconds) {
  co_await ShowMessage(foundation::Translator::Text(PromptKey(step)), seconds);
}

engine::Routine RunTutorial::Lesson(Step step) {
  switch (step) {
    case Step::Camera:
      co_await Prompt(step, 4);
      // TotalMove counts from the camera's creation, so turning the view during the prompt is
      // enough to pass.
      co_await Done([this] { return tutorialCamera && tutorialCamera->TotalMove() > CAMERA_GOAL; });
      break;
    case Step::MoveMode:
      PointFingerAt(modeButton.Get());
      co_await Prompt(step, 4);
      co_await Done([this] { return InMode(Mode::Move); });
      EndPointFinger();
      break;
    case Step::Drive:
      EnableTank();
      PointFingerAt(gamepadButton.Get());
      co_await Prompt(step, 3);
      co_await Done([this] { return !gasoline; });
      // The tank is left without fuel for the can steps; SkipTo sets the same zero when the lesson
      // begins at SelectCan or UseCan.
      if (mainTank) mainTank->SetGasoline(0);
      EndPointFinger();
      break;
    case Step::SelectCan:
    case Step::SelectItem:
      if (step == Step::SelectItem) {
        Remove(secondBlock);
        GiveItem(rewardItem);
      }
      PointFingerAt(changeWeaponButton.Get());
      co_await Prompt(step, step == Step::SelectCan ? 4 : 3);
      // A player may select and use the item while the prompt still shows. Nothing is then left to
      // select, and the entry count lets the step end.
      co_await Done([this] { return ItemSelected() || InventoryEntries() <= 1; });
      EndPointFinger();
      break;
    case Step::UseCan:
    case Step::UseItem:
      PointFingerAt(fireButton.Get());
      if (step == Step::UseCan) co_await Prompt(step, 3);
      // Using up the item is recognised by the inventory falling back to a single entry.
      co_await Done([this] { return InventoryEntries() <= 1; });
      EndPointFinger();
      break;
    case Step::DriveOn:
      Show(firstBlock);
      EnableTank();
      PointFingerAt(gamepadButton.Get());
      co_await Prompt(step, 2);
      co_await Done([this] { return !firstBlock; });
      EndPointFinger();
      if (bullseye) bullseye->SetActive(true);
      // The tank stays disabled while the target is shown and the mode is changed; RaiseCannon
      // enables it again.
      StopTank();
      break;
    case Step::Target:
      if (bullseye) tutorialCamera->LockPosition(bullseye->transform().Position());
      co_await Prompt(step, 1.5f);
      // The tank's stored view is set before unlocking, because the camera goes back to that view
      // and should still face the bullseye.
      if (bullseye) ViewTowards(bullseye->transform().Position());
      tutorialCamera->UnlockPosition();
      break;
    case Step::AimMode:
    case Step::EnemyAimMode:
      PointFingerAt(modeButton.Get());
      co_await Prompt(step, step == Step::AimMode ? 3 : 1.5f);
      co_await Done([this] { return InMode(Mode::Aim); });
      EndPointFinger();
      // DriveCloser stopped the tank, and FireAtEnemy does not enable it, so it has to happen
      // here.
      if (step == Step::EnemyAimMode) EnableTank();
      break;
    case Step::RaiseCannon:
      EnableTank();
      PointFingerAt(gamepadButton.Get());
      co_await Prompt(step, 3);
      co_await Done([this] { return CannonRaised(); });
      EndPointFinger();
      break;
    case Step::Power:
      PointFingerAt(powerButton.Get());
      co_await Prompt(step, 3);
      co_await Done([this] { return mainTank && mainTank->Strength() >= POWER_GOAL; });
      EndPointFinger();
      break;
    case Step::Fire: {
      // A shot fired while the prompt shows may have landed before the prompt is gone: the
      // player's count of shots tells it as well as a shell in the air does.
      const int shotsBefore = player ? player->Shots() : 0;
      PointFingerAt(fireButton.Get());
      co_await Prompt(step, 2);
      // This wait does not go through Done, so it must test TankLost itself; otherwise a destroyed
      // tank would hold the lesson here.
      while (!engine::GameObject::FindObjectOfType<battlefield::Projectile>() && !(player && player->Shots() > shotsBefore) &&
             !TankLost())
        co_await engine::Seconds(SHOT_CHECK_INTERVAL);
      EndPointFinger();
      // Gives the shell time to land, since Missed decides by whether the bullseye still exists.
      co_await engine::Seconds(AFTER_SHOT_WAIT);
      break;
    }
    case Step::Missed:
      // A first shot on target skips the second try.
      if (!bullseye) break;
      co_await Prompt(step, 4);
      co_await Done([this] { return !bullseye; });
      break;
    case Step::MoveAgain:
      // The finger stays on the mode button after this step; DriveThrough takes it off before
      // pointing at the pad.
      PointFingerAt(modeButton.Get());
      co_await Prompt(step, 3);
      co_await Done([this] { return InMode(Mode::Move); });
      break;
    case Step::DriveThrough:
      Remove(secondBlock2);
      Show(thirdBlock);
      EndPointFinger();
      EnableTank();
      PointFingerAt(gamepadButton.Get());
      co_await Done([this] { return !thirdBlock; });
      EndPointFinger();
      break;
    case Step::TurnAround:
      Show(fourthBlock);
      // Set before PointFingerAt, which reads it once: 0.4 * 2 puts the tip at 0.8 of the pad's
      // width, on its right-hand side. It goes back to 1 below because later steps share the
      // field.
      factor = 2;
      PointFingerAt(gamepadButton.Get());
      co_await Prompt(step, 4);
      co_await Done([this] { return !fourthBlock; });
      EndPointFinger();
      factor = 1;
      break;
    case Step::EnemySeen:
      // Holds the tank still while the camera looks at the enemy. It is enabled again at the end,
      // and DriveCloser relies on that.
      StopTank();
      if (enemyTank) tutorialCamera->LockPosition(enemyTank->transform().Position());
      co_await Prompt(step, 1.5f);
      if (enemyTank) ViewTowards(enemyTank->transform().Position());
      tutorialCamera->UnlockPosition();
      EnableTank();
      break;
    case Step::DriveCloser:
      Show(fifthBlock);
      co_await Prompt(step, 1.5f);
      co_await Done([this] { return !fifthBlock; });
      StopTank();
      break;
    case Step::FireAtEnemy:
      co_await Prompt(step, 1.5f);
      co_await Done([this] { return !enemyTank || enemyTank->Dead(); });
      // Victory needs this place even if the tank's object has gone by then.
      if (enemyTank) enemyWreck_ = enemyTank->transform().Position();
      break;
    case Step::Victory:
      tutorialCamera->LockPosition(enemyWreck_);
      // Locking only turns the view, as in Target; here the rig itself is also moved onto the
      // wreck.
      tutorialCamera->transform().SetPosition(enemyWreck_);
      co_await Prompt(step, 4);
      break;
    case Step::Finish:
      if (sceneChanger) sceneChanger->Go(foundation::Scenes::MAIN_MENU);
      else engine::Log::Error("The tutorial has no scene changer to leave by");
      break;
    case Step::Done:
      break;
  }
}

// The text is taken by value so that it lives in the coroutine across its waits. Alpha changes by
// deltaTime, one second each way, so a prompt of 4 seconds takes about 6 in all.
engine::Routine RunTutorial::ShowMessage(std::string text, float seconds) {
  if (!overlay) co_return;
  TutorialMessage& message = overlay->message;
  message.text = std::move(text);
  message.alpha = 0;
  while (message.alpha < 1) {
    co_await engine::NextFrame();
    message.alpha = std::min(1.0f, message.alpha + engine::Time::deltaTime);
  }
  co_await engine::Seconds(seconds);
  while (message.alpha > 0) {
    co_await engine::NextFrame();
    message.alpha = std::max(0.0f, message.alpha - engine::Time::deltaTime);
  }
}

void RunTutorial::PointFingerAt(const engine::GameObject* control) {
  if (!overlay) return;
  std::optional<engine::Rect> rect = control ? ControlRect(*control) : std::nullopt;
  // Without a rectangle the finger keeps its previous place and visibility.
  if (!rect) {
    engine::Log::Warning("The tutorial's finger has no control to point at");
    return;
  }
  PointingFinger& finger = overlay->pointingFinger;
  // A control at x 100 and 50 wide gets its tip at x 120 with factor 1. Screen y grows upwards, so
  // the tip touches the upper edge.
  finger.tip = {rect->x + 0.4f * factor * rect->width, rect->y + rect->height};
  finger.shown = true;
}

void RunTutorial::EndPointFinger() {
  if (overlay) overlay->pointingFinger.shown = false;
}

void RunTutorial::GiveItem(const std::string& path) {
  if (!player) return;
  if (Item* item = Item::Create(path)) Item::AddItem(*item, player->Inventory());
}

// Adds the loss of the tank to every condition passed in. Without it, a step whose goal needs the
// tank could wait forever and Main would never reach its own check.
engine::Until RunTutorial::Done(std::function<bool()> condition) const {
  return engine::Until([this, condition = std::move(condition)] { return condition() || TankLost(); });
}

bool RunTutorial::TankLost() const { return !mainTank || mainTank->Dead(); }

// Does not move the camera; it writes the view stored on the tank. Yaw is measured from +z towards
// +x, so a point straight along +x gives 90 degrees, and the point's height is ignored.
void RunTutorial::ViewTowards(engine::Vector3 point) {
  battlefield::Tank* tank = mainTank.Get();
  if (!tank) return;
  engine::Vector3 along = point - tank->transform().Position();
  tank->storeCameraRoll = {VIEW_PITCH, std::atan2(along.x, along.z) * engine::RAD_TO_DEG, 0};
  tank->storeCameraZ = {0, 0, VIEW_ZOOM};
}

void RunTutorial::Show(const engine::Handle<engine::GameObject>& object) {
  if (object) object->SetActive(true);
}

void RunTutorial::EnableTank() {
  if (mainTank) mainTank->SetDisabled(false);
}

void RunTutorial::StopTank() {
  if (mainTank) mainTank->SetDisabled(true);
}

bool RunTutorial::InMode(Mode mode) const {
  const battlefield::TankController* controller = battlefield::TankController::OfHuman(mainTank.Get());
  return controller && controller->GetMobileControlMode() == mode;
}

bool RunTutorial::ItemSelected() const {
  const Item* item = mainTank ? mainTank->GetWeapon() : nullptr;
  // Anything that is not a weapon counts, so the can and the reward pass the same test.
  return item && item->itemType != Item::ItemType::Weapon;
}

int RunTutorial::InventoryEntries() const {
  if (!player) return 0;
  const auto& inventory = player->Inventory();
  // Handles that no longer refer to an item are skipped, so the inventory's size alone would not
  // do.
  return static_cast<int>(std::count_if(inventory.begin(), inventory.end(), [](const auto& entry) { return entry.Get(); }));
}

bool RunTutorial::CannonRaised() const {
  const battlefield::Tank* tank = mainTank.Get();
  if (!tank) return false;
  // Measured on the barrel against the deck, so it holds for a model whichever way its
  // cannon's angle counts.
  engine::Vector3 barrel = tank->ProjectileDirection();
  float length = barrel.Magnitude();
  // Guards the division below. The clamp after it keeps rounding just past 1 from making asin
  // return NaN; a dot product of 0.5 means 30 degrees above the deck.
  if (length <= 0) return false;
  float up = engine::Vector3::Dot(barrel / length, tank->transform().Up());
  return std::asin(std::clamp(up, -1.0f, 1.0f)) * engine::RAD_TO_DEG > CANNON_GOAL;
}

// Brings the world to where the earlier steps would have left it. As After is strict, the starting
// step keeps its own objects: beginning at MoveAgain removes everything up to secondBlock but
// leaves secondBlock2, which DriveThrough removes.
void RunTutorial::SkipTo(Step step) {
  battlefield::Tank* tank = mainTank.Get();
  if (After(step, Step::Drive)) Remove(gasoline);
  if (After(step, Step::DriveOn)) Remove(firstBlock);
  // Between DriveOn and Missed the bullseye is still needed, and it is shown here because DriveOn,
  // which normally does so, is skipped.
  if (After(step, Step::Missed)) Remove(bullseye);
  else if (After(step, Step::DriveOn) && bullseye) bullseye->SetActive(true);
  if (After(step, Step::SelectItem)) Remove(secondBlock);
  if (After(step, Step::MoveAgain)) Remove(secondBlock2);
  if (After(step, Step::DriveThrough)) Remove(thirdBlock);
  if (After(step, Step::TurnAround)) Remove(fourthBlock);
  if (After(step, Step::DriveCloser)) Remove(fifthBlock);
  if (step == Step::SelectCan || step == Step::UseCan) {
    GiveItem(CAN_ITEM);
    if (tank) tank->SetGasoline(0);
  }
  if (step == Step::SelectItem || step == Step::UseItem) GiveItem(rewardItem);
  // These two steps expect the item to be selected already, which the skipped selection step would
  // have seen to.
  if ((step == Step::UseCan || step == Step::UseItem) && tank) tank->NextWeapon();
  if (step == Step::Victory && enemyTank) {
    // Stands in for FireAtEnemy: the position is taken first, then damage equal to its full health
    // destroys the enemy.
    enemyWreck_ = enemyTank->transform().Position();
    enemyTank->TakeDamage(enemyTank->Health(), player.get(), true);
  }
  // The marker the step drives to.
  if (step == Step::DriveOn) Show(firstBlock);
  if (step == Step::DriveThrough) Show(thirdBlock);
  if (step == Step::TurnAround) Show(fourthBlock);
  if (step == Step::DriveCloser) Show(fifthBlock);

  // The mode the steps before leave the controller in.
  Mode mode = Mode::Camera;
  // Later lines override earlier ones, so the last mode step passed wins: Fire starts in Aim,
  // DriveCloser in Move.
  if (After(step, Step::MoveMode)) mode = Mode::Move;
  if (After(step, Step::AimMode)) mode = Mode::Aim;
  if (After(step, Step::MoveAgain)) mode = Mode::Move;
  if (After(step, Step::EnemyAimMode)) mode = Mode::Aim;
  if (auto* controller = battlefield::TankController::OfHuman(tank)) controller->SetMobileControlMode(mode);
  // Steps such as Power and FireAtEnemy count on an earlier step having enabled the tank, so a
  // lesson begun there needs it done here.
  if (tank && After(step, Step::MoveMode)) tank->SetDisabled(false);
}

}  // namespace tutorial
