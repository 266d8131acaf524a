#pragma once
// The computer player's hands on its tank. During its own turn it picks the nearest other
// tank, turns the turret, sets the cannon's elevation and the shot's power, chooses a
// weapon and fires; it does not drive. It has no difficulty levels and no chance: it learns
// from where its earlier shots at the same target came down, and corrects direction,
// elevation and power from the best of them. A new target starts it afresh.
#include <array>
#include <memory>
#include <vector>

#include "battlefield/tank/computer_player.h"
#include "engine/math.h"
#include "engine/object.h"
#include "match/cpu/cpu_aim.h"
#include "match/cpu/shot_data.h"

namespace battlefield {
class BattleSequencer;
class Tank;
}  // namespace battlefield

namespace match {

class CPUController : public battlefield::ComputerPlayer {
 public:
  using ShotData = match::ShotData;

  // The phases of a turn, in the order they run.
  static constexpr int PREPARE = 0;
  static constexpr int TURN = 1;
  static constexpr int ELEVATE = 2;
  static constexpr int POWER = 3;
  static constexpr int FIRE = 4;

  // Degrees within which the turret or the cannon counts as on target.
  static constexpr float ON_TARGET_DEGREES = 1;
  static constexpr float REPEAT_HIT_DELAY = 1;
  // Extra elevation (radians) after a shell struck something while climbing, and per frame
  // while something stands in front of the muzzle.
  static constexpr float CLIMBING_ELEVATION = 0.15f;
  static constexpr float MUZZLE_ELEVATION = 0.05f;
  static constexpr float POWER_STEP = 0.35f;
  static constexpr float POWER_CLOSE = 0.5f;
  // First-guess power per unit of distance.
  static constexpr float BASE_POWER_DIVISOR = 3;

  bool invertY = false;
  std::vector<std::unique_ptr<ShotData>> shots;
  bool hitLastShot = false;
  // Zero: no shot at this target has come down yet.
  engine::Vector3 lastShot;
  int step = PREPARE;
  // Zero: not decided this turn.
  float targetStrength = 0;
  float lastTargetStrength = 0;
  float lastAngle = 0;
  std::array<float, 4> lastDirection{};
  int lastDirectionIt = 0;
  double wait = 0;
  ShotData* lastShotData = nullptr;
  engine::Vector3 targetDistance;
  engine::Vector3 lastHitDistance;
  engine::Vector3 fireDirection;
  engine::Vector3 up;
  engine::Vector3 lastShotDif;
  engine::Vector3 targetDir;
  engine::Vector3 targetAim;
  float basePower = 0;
  float baseAngleOffset = 0;
  float nextDirectionFactor = CPUAim::DEFAULT_DIRECTION_FACTOR;
  bool targetVisible = false;
  engine::Handle<battlefield::Tank> target;

  // Written by the CPU's projectiles.
  void SetLastShot(engine::Vector3 point) override;
  void SetLastShotOutOfBounds(bool outOfBounds) override;
  void SetLastShotDestroyedMovingUpwards(bool movingUpwards) override;
  void SetHitLastShot(bool hit) override;
  void SetStep(int value) override { step = value; }
  float TargetStrength() const { return targetStrength; }
  void SetTargetStrength(float value) { targetStrength = lastTargetStrength = value; }

  void Start() override;
  void Update(float deltaTime) override;

 private:
  // Before the first shot at this target has come down.
  bool FirstShot() const { return lastShot == engine::Vector3::Zero(); }
  void LockTarget(const battlefield::BattleSequencer& sequencer);
  void ResetVariables();
  void BaseCalculations();
  void BaseCalculationsOnce();
  void ChangeWeapon();
  void Prepare();
  void TurnTurret();
  void Elevate();
  void SetPower();
  void FireShot();
  // Whether a ray meets anything but the `ignore` tank within `distance`.
  bool Blocked(engine::Vector3 origin, engine::Vector3 direction, float distance,
               const battlefield::Tank* ignore) const;

  battlefield::Tank* tank_ = nullptr;
};

}  // namespace match
