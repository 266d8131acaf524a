// The hard computer player's own steps: a target its shells can reach, the ballistic shot
// at it corrected by the misses, and the drive out of a pit it cannot fire from.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "battlefield/hud/battle_sequencer.h"
#include "battlefield/tank/tank.h"
#include "battlefield/tank/tank_command.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/time.h"
#include "foundation/game_info.h"
#include "match/cpu/cpu_controller.h"
#include "match/cpu/cpu_reach.h"

namespace match {
namespace {

using battlefield::Tank;
using engine::Vector3;

// A shell that comes down this close to a target counts as reaching it (the basic shell's
// blast).
constexpr float REACH_RADIUS = 4;

}  // namespace

void CPUController::ChooseReachableTarget(const battlefield::BattleSequencer& sequencer) {
  // The current target first: while it can be reached, what was learnt about it holds.
  std::vector<Tank*> candidates = Candidates(sequencer);
  auto current = std::find(candidates.begin(), candidates.end(), target.Get());
  if (current != candidates.end()) std::rotate(candidates.begin(), current, current + 1);
  float nearestStop = std::numeric_limits<float>::infinity();
  for (Tank* candidate : candidates) {
    CPUReach::Result reach = CPUReach::Find(*tank_, *candidate, ShellAcceleration(), REACH_RADIUS);
    if (reach.arc) {
      if (candidate != target.Get()) SetTarget(candidate);
      arc_ = *reach.arc;
      return;
    }
    nearestStop = std::fmin(nearestStop, reach.nearestStop);
  }
  arc_ = CPUReach::ARCS[0];
  // Nothing can be reached: from a pit it drives out; otherwise it tries the target anyway.
  if (nearestStop < PIT_DISTANCE) StartDrive();
}

bool CPUController::StartDrive() {
  if (drives_ >= DRIVES_PER_TURN || tank_->Gasoline() <= 0) return false;
  ++drives_;
  driveUntil_ = engine::Time::time + DRIVE_SECONDS;
  step = DRIVE;
  engine::Log::Info("CPU " + tank_->gameObject().name + " drives out of a pit it cannot fire from");
  return true;
}

Vector3 CPUController::ShellAcceleration() const {
  Vector3 acceleration = engine::Physics::Gravity();
  const battlefield::BattleSequencer* sequencer = Sequencer();
  if (sequencer && foundation::GameInfo::GetGameRules().Wind()) acceleration += sequencer->Wind();
  return acceleration;
}

void CPUController::PrepareHardShot() {
  // The shot from here that came down closest serves as the reference, by less each time.
  ShotData* reference = nullptr;
  Vector3 targetCenter = target->Center();
  for (const auto& shot : shots) {
    if (!CPUAim::FiredFromHere(*shot, tank_->Center(), up)) continue;
    if (!reference || Vector3::Distance(shot->hit, targetCenter) < Vector3::Distance(reference->hit, targetCenter))
      reference = shot.get();
  }
  aimedAt_ = CPUAim::HardAimPoint(targetCenter, reference);
  lastShotDif = (reference ? reference->hit : lastShot) - targetCenter;
  if (reference) ++reference->references;
  // The reach's arc first; a corrected aim point may need another.
  Vector3 acceleration = ShellAcceleration();
  std::optional<Vector3> launch = CPUReach::Launch(*tank_, aimedAt_, acceleration, arc_);
  for (float arc : CPUReach::ARCS) {
    if (launch) break;
    launch = CPUReach::Launch(*tank_, aimedAt_, acceleration, arc);
  }
  launch_ = launch ? *launch : CPUAim::Launch(CPUReach::Muzzle(*tank_), aimedAt_, acceleration, arc_);
}

void CPUController::Drive() {
  if (engine::Time::time >= driveUntil_ || tank_->Gasoline() <= 0) {
    battlefield::TankCommands::Issue(*tank_, battlefield::TankCommand::Drive(0, 0));
    step = PREPARE;
    return;
  }
  // Towards the target, backing out when it lies behind.
  Vector3 way = engine::ProjectOnPlane(targetDistance, Vector3::Up());
  Vector3 heading = engine::ProjectOnPlane(tank_->transform().Forward(), Vector3::Up());
  float angle = engine::SignedAngle(heading, way, Vector3::Up());
  bool reverse = std::fabs(angle) > REVERSE_DEGREES;
  if (reverse) angle += angle > 0 ? -180 : 180;
  battlefield::TankCommands::Issue(
      *tank_, battlefield::TankCommand::Drive(std::clamp(angle / STEER_DEGREES, -1.0f, 1.0f), reverse ? -1.0f : 1.0f));
}

}  // namespace match
