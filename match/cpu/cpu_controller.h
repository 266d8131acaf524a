#pragma once
// The computer player's hands on its tank. During its own turn it picks a target, turns the
// turret, sets the cannon's elevation and the shot's power, chooses a weapon and fires. It
// learns from where its earlier shots at the same target came down and corrects its next
// shot from the best of them; a new target starts it afresh. It never fires with its
// muzzle in the ground. Its player's level decides the rest:
// - normal: the nearest target, a first guess of a third of the distance for the power, and
//   corrections of direction and power from the best earlier shot;
// - easy: the same with a seeded aim error that shrinks slowly from shot to shot;
// - hard: the nearest target its shells can reach, a ballistic launch from the distance,
//   height, wind and gravity corrected by its misses, and a drive out of a pit it cannot
//   fire from.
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
  // Hard only: out of a pit, then back to PREPARE.
  static constexpr int DRIVE = 5;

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
  // Hard: a shooter whose every arc comes down this close is in a pit and drives; for at
  // most this long at a time, and at most this often in a turn.
  static constexpr float PIT_DISTANCE = 12;
  static constexpr float DRIVE_SECONDS = 4;
  static constexpr int DRIVES_PER_TURN = 2;
  // Past this angle to the way out the tank backs out instead of driving forward.
  static constexpr float REVERSE_DEGREES = 100;
  static constexpr float STEER_DEGREES = 30;

  using Level = foundation::Enums::CPULevel;
  // From a computer player at start; otherwise as set, Normal unless set.
  Level level = Level::Normal;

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
  // The sequencer whose turns it plays, given by whoever put it on the tank.
  void SetSequencer(const battlefield::BattleSequencer& sequencer);

  void Start() override;
  void Update(float deltaTime) override;

 private:
  // Before the first shot at this target has come down.
  bool FirstShot() const { return lastShot == engine::Vector3::Zero(); }
  bool Hard() const { return level == Level::Hard; }
  // Null once the sequencer has gone (the scene is being unloaded).
  const battlefield::BattleSequencer* Sequencer() const;
  void LockTarget(const battlefield::BattleSequencer& sequencer);
  // The tanks still in the round but this one, nearest first.
  std::vector<battlefield::Tank*> Candidates(const battlefield::BattleSequencer& sequencer) const;
  void SetTarget(battlefield::Tank* tank);
  // Hard: the nearest target a shell can reach, or a drive when none can be reached from here.
  void ChooseReachableTarget(const battlefield::BattleSequencer& sequencer);
  engine::Vector3 ShellAcceleration() const;
  // Radians above the target line for this turn's aim point.
  float AimElevation() const;
  // Where the barrel must point, relative to the own centre.
  engine::Vector3 AimVector() const;
  void PrepareHardShot();
  void DrawEasyError();
  void ResetVariables();
  void BaseCalculations();
  void BaseCalculationsOnce();
  void ChangeWeapon();
  void Prepare();
  void TurnTurret();
  void Elevate();
  void SetPower();
  void FireShot();
  void Drive();
  // Hard: drives for a while, unless it has driven enough this turn or has no gasoline.
  bool StartDrive();
  // Something but the own tank lies between the tank's centre and just beyond the muzzle:
  // a shell fired now would burst in it.
  bool MuzzleBlocked() const;
  // Whether a ray meets anything but the `ignore` tank within `distance`.
  bool Blocked(engine::Vector3 origin, engine::Vector3 direction, float distance,
               const battlefield::Tank* ignore) const;

  battlefield::Tank* tank_ = nullptr;
  const battlefield::BattleSequencer* sequencer_ = nullptr;
  engine::Handle<const engine::Object> sequencerObject_;
  // This turn's: the last shot's miss came down behind cover; the easy aim errors.
  bool coverHit_ = false;
  float directionError_ = 0;
  float powerError_ = 0;
  // Hard: the point aimed at this turn, the arc and the launch velocity; the drive.
  engine::Vector3 aimedAt_;
  float arc_ = 1;
  engine::Vector3 launch_;
  double driveUntil_ = 0;
  int drives_ = 0;
  int driveTurn_ = -1;
};

}  // namespace match
