#pragma once
// The CPU opponent's arithmetic, apart from the tank and the scene: which earlier shot to
// correct from, where to turn, how high to aim, what power to use, which weapon to take,
// when the turret is swinging back and forth around its direction, the ballistic launch of
// a hard computer player and the shrinking aim error of an easy one. Directions are kept in
// the world's horizontal plane and aim points raised along the world's vertical, whatever
// the tank's tilt: a shell flies in a vertical plane.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "foundation/enums.h"
#include "match/cpu/shot_data.h"

namespace match {

class CPUAim {
 public:
  using Shots = std::vector<std::unique_ptr<ShotData>>;
  using WeaponType = foundation::Enums::WeaponType;

  // Share of the lateral miss corrected when nothing better is known.
  static constexpr float DEFAULT_DIRECTION_FACTOR = 0.5f;
  static constexpr float FULL_DIRECTION_FACTOR = 1.0f;
  static constexpr float DIRECTION_FACTOR_GROWTH = 1.5f;
  // Past one and a half times the miss a correction swings the shell over to the other side
  // by more than half the miss again: corrections would stop closing in.
  static constexpr float MAX_DIRECTION_FACTOR = 1.5f;
  // A tank pushed, dropped or tipped farther than this since a shot no longer fires from
  // where that shot was fired: it says nothing about the next.
  static constexpr float MOVED_DISTANCE = 1.0f;
  static constexpr float TIPPED_DEGREES = 3.0f;
  // A correction that kept at least this share of the miss gained too little.
  static constexpr float POOR_CORRECTION = 0.75f;
  // Degrees within which a first shot flew the way it was aimed.
  static constexpr float STRAIGHT_SHOT_DEGREES = 10;
  // Elevations above the target line, radians.
  static constexpr float VISIBLE_ELEVATION = 0.26f;
  static constexpr float HIDDEN_ELEVATION = 0.56f;
  static constexpr float HIDDEN_EXTRA_ELEVATION = 0.3f;
  static constexpr float COVER_ELEVATION_STEP = 0.04f;
  // The offsets against obstacles grow every frame something is in front of the muzzle; past
  // a right angle the aim point would swing round below the target.
  static constexpr float MAX_ELEVATION = 1.4f;
  // Powers stay below limits by this share.
  static constexpr float LIMIT_SHARE = 0.8f;
  static constexpr float LARGEST_CUT = 0.5f;
  // Range errors up to this repeat the reference power.
  static constexpr float CLOSE_ENOUGH = 1;
  // Out-of-bounds shots this close in elevation (degrees of yCannon) and direction count
  // against a power.
  static constexpr float SAME_ANGLE = 1;
  static constexpr float SAME_DIRECTION_DEGREES = 1;
  static constexpr float AIRSTRIKE_MISS = 25;
  static constexpr const char* BASIC_WEAPON = "Basic Weapon";

  CPUAim() = delete;

  struct Reference {
    // Null when no shot is better than none (fewer than two shots from here).
    ShotData* shot = nullptr;
    float nextDirectionFactor = DEFAULT_DIRECTION_FACTOR;
  };
  // Among the shots fired from about `ownCenter` with about this `up` that have not served
  // yet, the one that came down closest to the target (the older on a tie), and how much of
  // its lateral miss to correct next; `currentFactor` is kept when the last correction
  // worked. A shot serves once: the world is deterministic, and the same correction from
  // the same shot would land where the last one did.
  static Reference FindBestShot(const Shots& shots, engine::Vector3 targetCenter, engine::Vector3 ownCenter,
                                engine::Vector3 up, float currentFactor);
  // Whether a shot was fired from about `ownCenter` with about this `up`.
  static bool FiredFromHere(const ShotData& shot, engine::Vector3 ownCenter, engine::Vector3 up);

  struct Correction {
    // The direction the corrected shot was fired along, and where it came down relative to
    // the target.
    engine::Vector3 aimedAlong;
    engine::Vector3 miss;
  };
  // The horizontal direction to aim along. Without a shot to correct from, straight at the
  // target; otherwise the way that shot was aimed, moved to the other side by `factor` of
  // its miss measured on the ground. The shift is taken from the shot's own aim, not from
  // the target: a shot that was already aimed off to one side must not be pulled back.
  static engine::Vector3 TurnDirection(engine::Vector3 targetDistance, const std::optional<Correction>& from,
                                       float factor);

  // Radians to aim above the target line, at most MAX_ELEVATION. `coverHit`: the last shot
  // came down behind cover.
  static float Elevation(bool firstShot, bool targetVisible, bool coverHit, float lastAngle, float baseAngleOffset);
  // The aim point relative to the own centre: at the target's range and height along
  // `turnedTo` (horizontal), raised along the world's vertical by `elevation` radians seen
  // from here.
  static engine::Vector3 AimPoint(engine::Vector3 targetDistance, engine::Vector3 turnedTo, float elevation);
  // Degrees the turret must turn about the tank's `up` for its barrel to rise towards the
  // aim point: the turret's plane through the tank's up axis then holds the aim point.
  static float TurnError(engine::Vector3 projectileDirection, engine::Vector3 aimPoint, engine::Vector3 up);
  // Degrees the barrel must rise (positive) or fall to point at the aim point, measured in
  // the plane the barrel rises in (through the tank's `up`).
  static float ElevationError(engine::Vector3 projectileDirection, engine::Vector3 aimPoint, engine::Vector3 up);

  // The lowest power of the earlier shots that left the battlefield aimed like this one;
  // `maxStrength` when there is none.
  static float PowerLimit(const Shots& shots, float yCannon, engine::Vector3 targetDir, float maxStrength);

  struct PowerCase {
    float lastTargetStrength = 0;
    float lastHitDistance = 0;
    float targetDistance = 0;
    float limit = 0;
    // The newest shot collided while climbing, and the cannon can still rise.
    bool climbingShotCanRise = false;
  };
  // The power to fire with, corrected from the reference shot's range error. The range
  // grows with the square of the power, so a unit of range error is worth power / (2 range).
  static float CalculatePower(const PowerCase& shot);

  // A shell's start velocity from `from` to `to` under a constant `acceleration` (gravity and
  // wind), flying `arc` times as long as the slowest shell that gets there.
  static engine::Vector3 Launch(engine::Vector3 from, engine::Vector3 to, engine::Vector3 acceleration, float arc);
  // Where a shell launched so is after `seconds`.
  static engine::Vector3 Flight(engine::Vector3 from, engine::Vector3 velocity, engine::Vector3 acceleration,
                                float seconds);
  // The seconds the slowest shell from `from` to `to` flies.
  static float SlowestFlight(engine::Vector3 from, engine::Vector3 to, engine::Vector3 acceleration);
  // The point a hard computer player aims at next: the point it aimed at for the `reference`
  // shot, moved back by its horizontal miss, by less each time the same shot serves again.
  // The target itself without a reference.
  static engine::Vector3 HardAimPoint(engine::Vector3 targetCenter, const ShotData* reference);

  // The greatest aim error of an easy computer player on its shot `shotsAtTarget` (from 0) at
  // a target, as a share of the full one: it shrinks slowly with every shot.
  static float EasyErrorShare(int shotsAtTarget);
  static constexpr float EASY_DIRECTION_ERROR = 8;  // degrees
  static constexpr float EASY_POWER_ERROR = 0.15f;  // share of the power
  static constexpr float EASY_ERROR_KEPT = 0.8f;    // per shot

  struct WeaponOption {
    std::string name;
    float hitRadius = 0;
    int damage = 0;
    WeaponType weaponType = WeaponType::Standard;
  };
  // Index into `options` of the weapon to fire: the basic weapon, replaced by whichever of
  // the weapons whose blast covers the miss does the most damage, or by an airstrike when
  // the miss is small. Without a miss (no shot yet) the basic weapon. -1 when there is none.
  static int ChooseWeapon(const std::vector<WeaponOption>& options, std::optional<float> miss);

  // The last four turning angles, oldest first from `next`, alternate in sign: the turret
  // keeps stepping over its direction, so it is as close as it can get.
  static bool SwingingBackAndForth(const std::array<float, 4>& ring, int next);
};

}  // namespace match
