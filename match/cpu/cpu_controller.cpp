// The CPU opponent's turn: target, base values, and the five phases.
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
#include "engine/time.h"
#include "foundation/player.h"
#include "match/cpu/weapon_stats.h"

namespace match {
namespace {

using battlefield::Tank;
using engine::Vector3;
using GameState = foundation::Enums::GameState;

std::string Describe(Vector3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

const Tank* TankOf(const engine::RaycastHit& hit) {
  return hit.gameObject ? hit.gameObject->GetComponentInParent<Tank>() : nullptr;
}

}  // namespace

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

void CPUController::Start() { tank_ = GetComponent<Tank>(); }

void CPUController::Update(float /*deltaTime*/) {
  const battlefield::BattleSequencer* sequencer = battlefield::BattleSequencer::Find();
  if (!sequencer) return;
  if (sequencer->CurrentGameState() == GameState::EndGame) {
    engine::Object::Destroy(this);
    return;
  }
  if (!tank_ || sequencer->CurrentTank() != tank_ || sequencer->CurrentGameState() != GameState::PlayerTurn ||
      tank_->Disabled()) {
    return;
  }
  LockTarget(*sequencer);
  if (!target) return;
  BaseCalculations();
  switch (step) {
    case PREPARE: Prepare(); break;
    case TURN: TurnTurret(); break;
    case ELEVATE: Elevate(); break;
    case POWER: SetPower(); break;
    case FIRE: FireShot(); break;
    default: break;
  }
}

void CPUController::LockTarget(const battlefield::BattleSequencer& sequencer) {
  if (target && !target->Dead()) return;
  std::vector<Tank*> candidates;
  for (int i = 0; i < sequencer.TankCount(); ++i)
    if (Tank* other = sequencer.TankAt(i)) candidates.push_back(other);
  Vector3 own = tank_->transform().Position();
  std::stable_sort(candidates.begin(), candidates.end(), [own](const Tank* a, const Tank* b) {
    return Vector3::Distance(a->transform().Position(), own) < Vector3::Distance(b->transform().Position(), own);
  });
  // A destroyed tank can stay on the field as it is; it is no target.
  auto found = std::find_if(candidates.begin(), candidates.end(),
                            [this](const Tank* other) { return other != tank_ && !other->Dead(); });
  target = found == candidates.end() ? nullptr : *found;
  if (!target) return;
  ResetVariables();

  Vector3 from = tank_->barrelTip ? tank_->barrelTip->Position() : tank_->Center();
  Vector3 toTarget = target->Center() - from;
  targetVisible = false;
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
  lastShotData = nullptr;
  shots.clear();
}

void CPUController::BaseCalculations() {
  up = tank_->transform().Up();
  fireDirection = engine::ProjectOnPlane(tank_->ProjectileDirection(), up);
  targetDistance = target->Center() - tank_->Center();
  basePower = targetDistance.Magnitude() / BASE_POWER_DIVISOR;
}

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
  if (!FirstShot()) miss = lastShotDif.Magnitude();
  int choice = CPUAim::ChooseWeapon(options, miss);
  if (choice < 0) return;
  const std::string& name = options[choice].name;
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
  CPUAim::Reference reference =
      CPUAim::FindBestShot(shots, target->Center(), tank_->Center(), up, nextDirectionFactor);
  lastShotData = reference.shot;
  nextDirectionFactor = reference.nextDirectionFactor;
  BaseCalculationsOnce();
  ChangeWeapon();
  if (!shots.empty() && shots.back()->destroyedMovingUpwards) baseAngleOffset += CLIMBING_ELEVATION;
  step = TURN;
}

void CPUController::TurnTurret() {
  std::optional<CPUAim::Correction> from;
  if (!FirstShot() && !shots.empty()) {
    // Without a reference the miss is the newest shot's.
    from = CPUAim::Correction{(lastShotData ? lastShotData : shots.back().get())->direction, lastShotDif};
  }
  targetDir = CPUAim::TurnDirection(targetDistance, from, nextDirectionFactor, up);
  float angle = engine::SignedAngle(fireDirection, targetDir, up);
  if (std::fabs(angle) <= ON_TARGET_DEGREES) {
    step = ELEVATE;
    return;
  }
  battlefield::TankCommands::Issue(*tank_, battlefield::TankCommand::Turret(angle > 0 ? 1.0f : -1.0f));
  lastDirection[lastDirectionIt] = angle;
  lastDirectionIt = (lastDirectionIt + 1) % static_cast<int>(lastDirection.size());
  if (CPUAim::SwingingBackAndForth(lastDirection, lastDirectionIt)) step = ELEVATE;
}

void CPUController::Elevate() {
  bool first = FirstShot();
  bool coverHit = false;
  if (!first) {
    Vector3 cover = lastShotDif + Vector3::Up();
    coverHit = Blocked(target->Center(), cover, lastShotDif.Magnitude(), target.Get());
  }
  float elevation = CPUAim::Elevation(first, targetVisible, coverHit, lastAngle, baseAngleOffset);
  Vector3 aimPoint = CPUAim::AimPoint(targetDistance, targetDir, up, elevation);
  targetAim = engine::ProjectOnPlane(aimPoint, Vector3::Cross(aimPoint, up));
  Vector3 barrel = tank_->ProjectileDirection();
  float angle = CPUAim::ElevationError(barrel, aimPoint, up);
  if (std::fabs(angle) > ON_TARGET_DEGREES) {
    float raise = angle > 0 ? 1.0f : -1.0f;
    battlefield::TankCommands::Issue(*tank_, battlefield::TankCommand::Cannon(invertY ? -raise : raise));
    if (tank_->AimMaxedOut()) step = POWER;
    return;
  }
  // Only where the barrel will fire does an obstacle in front of the muzzle count: raised
  // while the barrel is still on its way, the aim would outrun the barrel and climb to the
  // top for every later shot.
  const engine::Transform* pivot = tank_->cannon ? tank_->cannon : tank_->barrelTip;
  Vector3 muzzleFrom = pivot ? pivot->Position() : tank_->Center();
  float power = lastTargetStrength > 1 ? tank_->Strength() : basePower;
  if (elevation < CPUAim::MAX_ELEVATION && Blocked(muzzleFrom, barrel, std::sqrt(power), tank_)) {
    baseAngleOffset += MUZZLE_ELEVATION;
    return;
  }
  if (!first && coverHit) lastAngle += CPUAim::COVER_ELEVATION_STEP;
  step = POWER;
}

void CPUController::SetPower() {
  if (targetStrength <= 0) {
    if (FirstShot()) {
      SetTargetStrength(basePower);
      return;
    }
    CPUAim::PowerCase power;
    power.lastTargetStrength = lastTargetStrength;
    power.lastHitDistance = lastHitDistance.Magnitude();
    power.targetDistance = targetDistance.Magnitude();
    power.limit = CPUAim::PowerLimit(shots, tank_->yCannon, targetDir, tank_->MaxStrength());
    power.climbingShotCanRise = !shots.empty() && shots.back()->destroyedMovingUpwards && !tank_->AimMaxedOut();
    SetTargetStrength(CPUAim::CalculatePower(power));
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
  if (tank_->Strength() >= tank_->MaxStrength()) step = FIRE;
}

void CPUController::FireShot() {
  if (engine::Time::time <= wait) return;
  auto shot = std::make_unique<ShotData>();
  shot->angle = tank_->yCannon;
  shot->direction = targetDir;
  shot->power = tank_->Strength();
  shot->directionFactor = nextDirectionFactor;
  shot->from = lastShotData;
  shot->origin = tank_->Center();
  shot->originUp = up;
  shots.push_back(std::move(shot));
  battlefield::TankCommands::Issue(*tank_, battlefield::TankCommand::Fire());
  targetStrength = 0;
  lastDirection = {};
  lastDirectionIt = 0;
  wait = 0;
}

bool CPUController::Blocked(Vector3 origin, Vector3 direction, float distance, const Tank* ignore) const {
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(origin, direction.Normalized(), distance)) {
    if (ignore && TankOf(hit) == ignore) continue;
    return true;
  }
  return false;
}

}  // namespace match
