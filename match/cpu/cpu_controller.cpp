// The CPU opponent's turn: target, base values, and the phases (the hard level's own steps
// are in cpu_hard.cpp).
#include "match/cpu/cpu_controller.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "battlefield/hud/battle_sequencer.h"
#include "battlefield/items/item.h"
#include "battlefield/tank/tank.h"
#include "battlefield/tank/tank_command.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/time.h"
#include "foundation/player.h"
#include "match/cpu/cpu_reach.h"
#include "match/cpu/weapon_stats.h"

namespace match {
namespace {

using battlefield::Tank;
using engine::Vector3;
using GameState = foundation::Enums::GameState;

// Room the shell needs beyond the muzzle.
constexpr float MUZZLE_CLEARANCE = 0.5f;

std::string Describe(Vector3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// The collider hit may sit on a part of a tank, so the search climbs through its parents. Null
// means that the hit belongs to no tank, as with terrain.
const Tank* TankOf(const engine::RaycastHit& hit) {
  return hit.gameObject ? hit.gameObject->GetComponentInParent<Tank>() : nullptr;
}

}  // namespace

// A point other than zero is what turns FirstShot() false and so switches the aim from guessing to
// correcting. The record to fill in is the newest one. There is none after a change of target, and
// then only lastShot is written.
void CPUController::SetLastShot(Vector3 point) {
  lastShot = point;
  if (!shots.empty()) shots.back()->hit = point;
}

void CPUController::SetLastShotOutOfBounds(bool outOfBounds) {
  if (!shots.empty()) shots.back()->outOfBounds = outOfBounds;
}

void CPUController::SetLastShotDestroyedMovingUpwards(bool movingUpwards) {
  if (!shots.empty()) shots.back()->destroyedMovingUpwards = movingUpwards;
}

void CPUController::SetHitLastShot(bool hit) { hitLastShot = hit; }

// Two views of one object are kept: the plain pointer for the calls and the handle to tell whether
// it still exists. If the cast fails the handle stays empty, Sequencer() returns null and Update
// does nothing.
void CPUController::SetSequencer(const battlefield::BattleSequencer& sequencer) {
  sequencer_ = &sequencer;
  sequencerObject_ = dynamic_cast<const engine::Object*>(&sequencer);
}

const battlefield::BattleSequencer* CPUController::Sequencer() const {
  return sequencerObject_ ? sequencer_ : nullptr;
}

void CPUController::Start() {
  tank_ = GetComponent<Tank>();
  // A human's tank played by the CPU (an autopilot) keeps the level it was given.
  if (tank_ && tank_->controllingPlayer && !tank_->controllingPlayer->Human()) level = tank_->controllingPlayer->CPULevel();
}

void CPUController::Update(float /*deltaTime*/) {
  const battlefield::BattleSequencer* sequencer = Sequencer();
  if (!sequencer) return;
  if (sequencer->CurrentGameState() == GameState::EndGame) {
    engine::Object::Destroy(this);
    return;
  }
  // The phase is kept in step from frame to frame, and each frame of the own turn runs one phase
  // method. FireShot leaves step at FIRE, so a new turn depends on SetStep putting it back to
  // PREPARE.
  if (!tank_ || sequencer->CurrentTank() != tank_ || sequencer->CurrentGameState() != GameState::PlayerTurn ||
      tank_->Disabled()) {
    return;
  }
  LockTarget(*sequencer);
  if (!target) return;
  // Needs a live target, hence the check above. It is repeated each frame because the barrel's
  // direction changes as the phases move it.
  BaseCalculations();
  switch (step) {
    case PREPARE: Prepare(); break;
    case TURN: TurnTurret(); break;
    case ELEVATE: Elevate(); break;
    case POWER: SetPower(); break;
    case FIRE: FireShot(); break;
    case DRIVE: Drive(); break;
    default: break;
  }
}

std::vector<Tank*> CPUController::Candidates(const battlefield::BattleSequencer& sequencer) const {
  std::vector<Tank*> candidates;
  for (int i = 0; i < sequencer.TankCount(); ++i) {
    Tank* other = sequencer.TankAt(i);
    // A destroyed tank can stay on the field as it is; it is no target.
    if (other && other != tank_ && !other->Dead()) candidates.push_back(other);
  }
  Vector3 own = tank_->transform().Position();
  // The sort is stable, so tanks at equal distances keep the sequencer's order and the choice
  // between them does not vary.
  std::stable_sort(candidates.begin(), candidates.end(), [own](const Tank* a, const Tank* b) {
    return Vector3::Distance(a->transform().Position(), own) < Vector3::Distance(b->transform().Position(), own);
  });
  return candidates;
}

void CPUController::LockTarget(const battlefield::BattleSequencer& sequencer) {
  // A living target is kept even when another tank comes nearer, since changing it would throw
  // away the shots learnt from.
  if (target && !target->Dead()) return;
  std::vector<Tank*> candidates = Candidates(sequencer);
  SetTarget(candidates.empty() ? nullptr : candidates.front());
}

void CPUController::SetTarget(Tank* tank) {
  target = tank;
  if (!tank) return;
  // Must come before the new shots are planned: misses measured against the old target would
  // mislead the corrections.
  ResetVariables();
  Vector3 from = tank_->barrelTip ? tank_->barrelTip->Position() : tank_->Center();
  Vector3 toTarget = target->Center() - from;
  targetVisible = false;
  // The first hit in the list that is not the own tank decides, so the target counts as visible
  // only if nothing is listed before it. If the ray meets nothing else, it stays not visible.
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(from, toTarget.Normalized(), toTarget.Magnitude())) {
    if (TankOf(hit) == tank_) continue;
    targetVisible = TankOf(hit) == target.Get();
    break;
  }
}

void CPUController::ResetVariables() {
  lastShot = Vector3::Zero();
  hitLastShot = false;
  lastTargetStrength = 0;
  lastAngle = 0;
  lastDirection = {};
  lastDirectionIt = 0;
  baseAngleOffset = 0;
  // lastShotData and each record's from point into records owned by shots, so the pointer has to
  // be dropped along with them.
  lastShotData = nullptr;
  shots.clear();
}

void CPUController::BaseCalculations() {
  up = tank_->transform().Up();
  // Flattened onto the tank's own plane, not the horizontal one, so that on a slope the turning
  // error is measured around the tank's up axis.
  fireDirection = engine::ProjectOnPlane(tank_->ProjectileDirection(), up);
  targetDistance = target->Center() - tank_->Center();
  // A target 60 units away gives a first guess of 60 / 3 = 20.
  basePower = targetDistance.Magnitude() / BASE_POWER_DIVISOR;
}

// Runs once per turn, from Prepare, because each call counts as one use of the shot it corrects
// from. The miss points from the target to the impact: a hit at (10, 0, 40) on a target at (10, 0,
// 50) gives (0, 0, -10).
void CPUController::BaseCalculationsOnce() {
  Vector3 targetCenter = target->Center(), ownCenter = tank_->Center();
  if (lastShotData) {
    lastShotDif = lastShotData->hit - targetCenter;
    lastHitDistance = lastShotData->hit - ownCenter;
    lastTargetStrength = lastShotData->power;
    ++lastShotData->references;
    engine::Log::Info("CPU corrects from the shot aimed along " + Describe(lastShotData->direction) +
                      " with direction factor " + std::to_string(nextDirectionFactor));
  } else {
    lastShotDif = lastShot - targetCenter;
    lastHitDistance = lastShot - ownCenter;
    // Correcting from the newest shot is a use of it: should it later serve as the
    // reference, it must not give this same correction again.
    if (!FirstShot() && !shots.empty()) ++shots.back()->references;
  }
}

void CPUController::ChangeWeapon() {
  if (!tank_->controllingPlayer) return;
  const battlefield::Item::Inventory& inventory = tank_->controllingPlayer->Inventory();
  std::vector<CPUAim::WeaponOption> options;
  for (const auto& entry : inventory) {
    const battlefield::Item* item = entry.Get();
    if (!item || item->itemType != battlefield::Item::ItemType::Weapon) continue;
    if (std::optional<CPUAim::WeaponOption> option = WeaponStats::Of(*item)) options.push_back(*option);
  }
  // Before the first shot has come down there is no miss to weigh weapons against.
  std::optional<float> miss;
  // lastShotDif must already be set for this turn, which is why Prepare calls this method after
  // the shot calculations.
  if (!FirstShot()) miss = lastShotDif.Magnitude();
  int choice = CPUAim::ChooseWeapon(options, miss);
  if (choice < 0) return;
  const std::string& name = options[choice].name;
  // Weapons can only be stepped through, so this steps until the name matches. The bound ends the
  // loop if the name never comes up: with three inventory entries there are at most four checks.
  for (std::size_t turns = 0; turns <= inventory.size(); ++turns) {
    const battlefield::Item* current = tank_->GetWeapon();
    if (current && current->itemName == name) return;
    battlefield::TankCommands::Issue(*tank_, battlefield::TankCommand::Weapon(1));
  }
}

void CPUController::Prepare() {
  // A turn that ran out while turning must not leave its angles to the next.
  lastDirection = {};
  lastDirectionIt = 0;
  if (hitLastShot) {
    // The tank still points as it did for the hit: the same shot again.
    hitLastShot = false;
    wait = engine::Time::time + REPEAT_HIT_DELAY;
    step = FIRE;
    return;
  }
  if (Hard()) {
    // Prepare runs again after each drive, so the count is reset only when the turn number
    // changes. Otherwise the limit on drives per turn would never be reached.
    if (tank_->turnNo != driveTurn_) {
      driveTurn_ = tank_->turnNo;
      drives_ = 0;
    }
    ChooseReachableTarget(*Sequencer());
    // A drive has set its own step; going on would overwrite it with TURN.
    if (step == DRIVE) return;
    // The target may just have changed, and Update's values were computed for the old one.
    BaseCalculations();
    PrepareHardShot();
  } else {
    CPUAim::Reference reference =
        CPUAim::FindBestShot(shots, target->Center(), tank_->Center(), up, nextDirectionFactor);
    // Both results must be stored before BaseCalculationsOnce, which reads them.
    lastShotData = reference.shot;
    nextDirectionFactor = reference.nextDirectionFactor;
    BaseCalculationsOnce();
    if (level == Level::Easy) DrawEasyError();
  }
  ChangeWeapon();
  // Adds up over the turns against one target: two climbing hits in a row give 0.30 radians, about
  // 17 degrees. ResetVariables takes it back to zero.
  if (!shots.empty() && shots.back()->destroyedMovingUpwards) baseAngleOffset += CLIMBING_ELEVATION;
  // Looks from the target towards the last impact, raised by one unit to keep the ray off the
  // ground. Something in between means that the shell came down behind cover.
  coverHit_ = !FirstShot() &&
              Blocked(target->Center(), lastShotDif + Vector3::Up(), lastShotDif.Magnitude(), target.Get());
  step = TURN;
}

// Drawn once per turn and kept in fields: TurnTurret applies the direction error every frame, and
// a fresh draw each time would keep moving the mark.
void CPUController::DrawEasyError() {
  float share = CPUAim::EasyErrorShare(static_cast<int>(shots.size()));
  directionError_ = engine::Random::Range(-1.0f, 1.0f) * CPUAim::EASY_DIRECTION_ERROR * share;
  powerError_ = engine::Random::Range(-1.0f, 1.0f) * CPUAim::EASY_POWER_ERROR * share;
}

float CPUController::AimElevation() const {
  return CPUAim::Elevation(FirstShot(), targetVisible, coverHit_, lastAngle, baseAngleOffset);
}

Vector3 CPUController::AimVector() const {
  // The launch velocity serves twice: its direction aims the barrel here, and its length becomes
  // the power in SetPower.
  if (Hard()) return launch_;
  return CPUAim::AimPoint(targetDistance, targetDir, AimElevation());
}

void CPUController::TurnTurret() {
  if (Hard()) {
    targetDir = engine::ProjectOnPlane(launch_, Vector3::Up());
  } else {
    std::optional<CPUAim::Correction> from;
    if (!FirstShot() && !shots.empty()) {
      // Without a reference the miss is the newest shot's.
      from = CPUAim::Correction{(lastShotData ? lastShotData : shots.back().get())->direction, lastShotDif};
    }
    targetDir = CPUAim::TurnDirection(targetDistance, from, nextDirectionFactor);
    if (level == Level::Easy) targetDir = engine::Quaternion::AngleAxis(directionError_, Vector3::Up()) * targetDir;
  }
  float angle = CPUAim::TurnError(fireDirection, AimVector(), up);
  if (std::fabs(angle) <= ON_TARGET_DEGREES) {
    step = ELEVATE;
    return;
  }
  battlefield::TankCommands::Issue(*tank_, battlefield::TankCommand::Turret(angle > 0 ? 1.0f : -1.0f));
  // A ring of the last four errors. A turret step that jumps over the window could swing between,
  // say, 1.5 and -1.5 degrees without end, so a detected swing is accepted as aimed.
  lastDirection[lastDirectionIt] = angle;
  lastDirectionIt = (lastDirectionIt + 1) % static_cast<int>(lastDirection.size());
  if (CPUAim::SwingingBackAndForth(lastDirection, lastDirectionIt)) step = ELEVATE;
}

void CPUController::Elevate() {
  Vector3 aimPoint = AimVector();
  targetAim = engine::ProjectOnPlane(aimPoint, Vector3::Cross(aimPoint, up));
  Vector3 barrel = tank_->ProjectileDirection();
  float angle = CPUAim::ElevationError(barrel, aimPoint, up);
  if (std::fabs(angle) > ON_TARGET_DEGREES) {
    float raise = angle > 0 ? 1.0f : -1.0f;
    battlefield::TankCommands::Issue(*tank_, battlefield::TankCommand::Cannon(invertY ? -raise : raise));
    // At the barrel's limit the aim cannot get closer, so the turn goes on with what it has.
    if (tank_->AimMaxedOut()) step = POWER;
    return;
  }
  // Only where the barrel will fire does an obstacle in front of the muzzle count: raised
  // while the barrel is still on its way, the aim would outrun the barrel and climb to the
  // top for every later shot. A hard player has traced its arc already.
  const engine::Transform* pivot = tank_->cannon ? tank_->cannon : tank_->barrelTip;
  Vector3 muzzleFrom = pivot ? pivot->Position() : tank_->Center();
  // The muzzle check looks as far as the square root of the power, so a power of 25 looks 5 units
  // ahead.
  float power = lastTargetStrength > 1 ? tank_->Strength() : basePower;
  if (!Hard() && AimElevation() < CPUAim::MAX_ELEVATION && Blocked(muzzleFrom, barrel, std::sqrt(power), tank_)) {
    // Raises the aim only; the next frames must bring the barrel up to it before the obstacle is
    // tested again.
    baseAngleOffset += MUZZLE_ELEVATION;
    return;
  }
  // The barrel is already set, so this raises the aim from the next turn on.
  if (!FirstShot() && coverHit_) lastAngle += CPUAim::COVER_ELEVATION_STEP;
  step = POWER;
}

void CPUController::SetPower() {
  // Zero means undecided. The first frame picks the power, and later frames move towards it: from
  // 10 to 11 the strength goes 10.35, 10.70, then exactly 11, being within 0.5.
  if (targetStrength <= 0) {
    if (Hard()) {
      SetTargetStrength(std::fmin(launch_.Magnitude(), tank_->MaxStrength()));
      return;
    }
    float power = basePower;
    if (!FirstShot()) {
      CPUAim::PowerCase shot;
      shot.lastTargetStrength = lastTargetStrength;
      shot.lastHitDistance = lastHitDistance.Magnitude();
      shot.targetDistance = targetDistance.Magnitude();
      shot.limit = CPUAim::PowerLimit(shots, tank_->yCannon, targetDir, tank_->MaxStrength());
      shot.climbingShotCanRise = !shots.empty() && shots.back()->destroyedMovingUpwards && !tank_->AimMaxedOut();
      power = CPUAim::CalculatePower(shot);
    }
    // Also overwrites lastTargetStrength, so the correction above must read the earlier shot's
    // power first. For an easy player a power of 20 with an error of 0.1 becomes 22.
    SetTargetStrength(level == Level::Easy ? power * (1 + powerError_) : power);
    return;
  }
  float current = tank_->Strength();
  if (std::fabs(current - targetStrength) < POWER_CLOSE) {
    battlefield::TankCommands::Issue(*tank_, battlefield::TankCommand::Power(targetStrength));
    step = FIRE;
    return;
  }
  battlefield::TankCommands::Issue(*tank_,
                                   battlefield::TankCommand::Power(current + (targetStrength > current ? POWER_STEP : -POWER_STEP)));
  // A target strength above the maximum could never be met, so reaching the maximum ends the phase
  // too.
  if (tank_->Strength() >= tank_->MaxStrength()) step = FIRE;
}

bool CPUController::MuzzleBlocked() const {
  // Starting at the centre puts an obstacle that already encloses the muzzle on the ray's path.
  Vector3 from = tank_->Center();
  Vector3 beyond = CPUReach::Muzzle(*tank_) + tank_->ProjectileDirection().Normalized() * MUZZLE_CLEARANCE;
  Vector3 path = beyond - from;
  return Blocked(from, path, path.Magnitude(), tank_);
}

void CPUController::FireShot() {
  if (engine::Time::time <= wait) return;
  if (MuzzleBlocked()) {
    // Holds fire: the barrel rises, and at the top the turret turns, until the muzzle is
    // clear. A hard player drives out instead when it can.
    float raise = invertY ? -1.0f : 1.0f;
    float before = tank_->yCannon;
    battlefield::TankCommands::Issue(*tank_, battlefield::TankCommand::Cannon(raise));
    // A changed elevation shows that the barrel could still rise, so the next frame tests again.
    // Unchanged, it is at its limit.
    if (tank_->yCannon != before) return;
    if (!Hard() || !StartDrive()) battlefield::TankCommands::Issue(*tank_, battlefield::TankCommand::Turret(1));
    return;
  }
  // The record is stored before the fire command because the projectile's reports go to the newest
  // record; fired first, a shell could write its result into the previous shot's.
  auto shot = std::make_unique<ShotData>();
  shot->angle = tank_->yCannon;
  // As the barrel points, which is where a hold of fire may have left it.
  shot->direction = engine::ProjectOnPlane(tank_->ProjectileDirection(), Vector3::Up()).Normalized();
  shot->power = tank_->Strength();
  shot->directionFactor = nextDirectionFactor;
  shot->from = lastShotData;
  shot->aimedAt = aimedAt_;
  shot->origin = tank_->Center();
  shot->originUp = up;
  shots.push_back(std::move(shot));
  battlefield::TankCommands::Issue(*tank_, battlefield::TankCommand::Fire());
  // Marks the power as undecided, so that the next turn calculates it anew.
  targetStrength = 0;
  lastDirection = {};
  lastDirectionIt = 0;
  wait = 0;
}

bool CPUController::Blocked(Vector3 origin, Vector3 direction, float distance, const Tank* ignore) const {
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(origin, direction.Normalized(), distance)) {
    // With a null ignore every hit blocks, tanks included.
    if (ignore && TankOf(hit) == ignore) continue;
    return true;
  }
  return false;
}

}  // namespace match
