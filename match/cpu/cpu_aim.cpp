/*
 * Stateless calculations that turn the record of earlier shots into the next one. FindBestShot
 * picks a reference and a correction share, TurnDirection and Elevation turn these into a heading
 * and an angle, and AimPoint joins both into a point that TurnError and ElevationError measure the
 * barrel against. PowerLimit supplies the ceiling for CalculatePower. Launch, Flight and
 * HardAimPoint form a separate path that solves the trajectory directly.
 */
#include "match/cpu/cpu_aim.h"

#include <algorithm>
#include <cmath>

namespace match {

using engine::Vector3;

CPUAim::Reference CPUAim::FindBestShot(const Shots& shots, Vector3 targetCenter, Vector3 ownCenter, Vector3 up,
                                       float currentFactor) {
  Reference reference;
  auto miss = [&targetCenter](const ShotData& shot) { return Vector3::Distance(shot.hit, targetCenter); };
  ShotData* best = nullptr;
  int fromHere = 0;
  for (const auto& shot : shots) {
    if (!FiredFromHere(*shot, ownCenter, up)) continue;
    // Shots that have already served still count towards the two needed, though they cannot be
    // chosen again.
    ++fromHere;
    if (shot->references == 0 && (!best || miss(*shot) < miss(*best))) best = shot.get();
  }
  if (fromHere < 2 || !best) return reference;
  reference.shot = best;
  reference.nextDirectionFactor = currentFactor;
  if (best->from) {
    float previous = miss(*best->from);
    // The first test also guards the division. A miss going from 10 to 8 keeps 0.8 of it and
    // counts as poor; going from 10 to 7 keeps the current factor.
    if (previous <= 0 || miss(*best) / previous >= POOR_CORRECTION) {
      // Too little gained: when the shell crossed over to the other side the correction went
      // too far and its share shrinks; otherwise it grows.
      Vector3 line = engine::ProjectOnPlane(targetCenter - ownCenter, Vector3::Up()).Normalized();
      Vector3 side = Vector3::Cross(Vector3::Up(), line);
      // Signed sideways misses: opposite signs before and now mean the shell crossed the line to
      // the target. A factor of 1 then drops to about 0.67; without a crossing it rises to 1.5,
      // the maximum.
      float now = Vector3::Dot(best->hit - targetCenter, side);
      float before = Vector3::Dot(best->from->hit - targetCenter, side);
      float factor = now * before < 0 ? best->directionFactor / DIRECTION_FACTOR_GROWTH
                                      : best->directionFactor * DIRECTION_FACTOR_GROWTH;
      reference.nextDirectionFactor = std::fmin(factor, MAX_DIRECTION_FACTOR);
    }
  } else {
    // With no earlier correction to judge, a shot that drifted more than 10 degrees off its aim
    // gets the full correction, a straighter one half.
    Vector3 flown = engine::ProjectOnPlane(best->hit - ownCenter, Vector3::Up());
    bool straight = engine::AngleBetween(flown, best->direction) <= STRAIGHT_SHOT_DEGREES;
    reference.nextDirectionFactor = straight ? DEFAULT_DIRECTION_FACTOR : FULL_DIRECTION_FACTOR;
  }
  return reference;
}

bool CPUAim::FiredFromHere(const ShotData& shot, Vector3 ownCenter, Vector3 up) {
  return Vector3::Distance(shot.origin, ownCenter) <= MOVED_DISTANCE &&
         engine::AngleBetween(shot.originUp, up) <= TIPPED_DEGREES;
}

Vector3 CPUAim::TurnDirection(Vector3 targetDistance, const std::optional<Correction>& from, float factor) {
  Vector3 straight = engine::ProjectOnPlane(targetDistance, Vector3::Up());
  if (!from) return straight;
  Vector3 aimed = engine::ProjectOnPlane(from->aimedAlong, Vector3::Up());
  // Where the corrected shot was aimed, at the target's range.
  aimed = aimed == Vector3::Zero() ? straight : aimed.Normalized() * straight.Magnitude();
  // Both vectors are now lengths on the ground and can be subtracted. A shot aimed along (0, 0,
  // 100) that missed by (10, 0, 0) with factor 0.5 gives (-5, 0, 100).
  Vector3 correction = engine::ProjectOnPlane(from->miss, Vector3::Up()) * factor;
  return aimed - correction;
}

float CPUAim::Elevation(bool firstShot, bool targetVisible, bool coverHit, float lastAngle, float baseAngleOffset) {
  float elevation;
  if (firstShot) {
    elevation = (targetVisible ? VISIBLE_ELEVATION : HIDDEN_ELEVATION) + baseAngleOffset;
  } else {
    // The angles add up: after a cover hit at 0.5 with the target hidden and no offset, 0.54 + 0.3
    // + 0.26 gives 1.1 radians.
    float cover = coverHit ? lastAngle + COVER_ELEVATION_STEP : 0;
    elevation = cover + (targetVisible ? 0 : HIDDEN_EXTRA_ELEVATION) + VISIBLE_ELEVATION + baseAngleOffset;
  }
  return std::fmin(elevation, MAX_ELEVATION);
}

Vector3 CPUAim::AimPoint(Vector3 targetDistance, Vector3 turnedTo, float elevation) {
  Vector3 ground = engine::ProjectOnPlane(targetDistance, Vector3::Up());
  Vector3 along = engine::ProjectOnPlane(turnedTo, Vector3::Up());
  // Swings only the horizontal part round to the new heading; the height difference to the target
  // is kept.
  Vector3 swung = along == Vector3::Zero() ? targetDistance
                                           : along.Normalized() * ground.Magnitude() + (targetDistance - ground);
  // For a level target 100 away, 0.26 radians raises the point by about 26.6. The tangent changes
  // sign past a right angle, which is why Elevation is capped.
  return swung + Vector3::Up() * (targetDistance.Magnitude() * std::tan(elevation));
}

float CPUAim::TurnError(Vector3 projectileDirection, Vector3 aimPoint, Vector3 up) {
  return engine::SignedAngle(engine::ProjectOnPlane(projectileDirection, up), engine::ProjectOnPlane(aimPoint, up), up);
}

float CPUAim::ElevationError(Vector3 projectileDirection, Vector3 aimPoint, Vector3 up) {
  // The operand order sets the sign of the result; swapped, a barrel that must rise would get a
  // negative angle.
  Vector3 normal = Vector3::Cross(aimPoint, up);
  Vector3 barrel = engine::ProjectOnPlane(projectileDirection, normal);
  Vector3 aim = engine::ProjectOnPlane(aimPoint, normal);
  return engine::SignedAngle(barrel, aim, normal);
}

float CPUAim::PowerLimit(const Shots& shots, float yCannon, Vector3 targetDir, float maxStrength) {
  float limit = maxStrength;
  bool found = false;
  for (const auto& shot : shots) {
    if (!shot->outOfBounds || std::fabs(shot->angle - yCannon) > SAME_ANGLE) continue;
    if (engine::AngleBetween(shot->direction, targetDir) > SAME_DIRECTION_DEGREES) continue;
    // The first match replaces `maxStrength` outright, later ones can only lower the limit.
    if (!found || shot->power < limit) limit = shot->power;
    found = true;
  }
  return limit;
}

float CPUAim::CalculatePower(const PowerCase& shot) {
  float error = std::fabs(shot.lastHitDistance - shot.targetDistance);
  if (error <= CLOSE_ENOUGH) return shot.lastTargetStrength;
  // A shell stopped close by (by a hill on the way) says little about the range: the step
  // is held to what half the target's range would call for.
  float range = std::fmax(shot.lastHitDistance, shot.targetDistance / 2);
  // With power 50, a hit at 80 and the target at 100, the change is 20 * 50 / 160, so the next
  // power is 56.25.
  float change = error * shot.lastTargetStrength / (2 * range);
  float power;
  if (shot.targetDistance < shot.lastHitDistance) {
    power = shot.lastTargetStrength - change;
    if (power > shot.limit) power = shot.limit * LIMIT_SHARE;
    else if (power <= shot.lastTargetStrength * LARGEST_CUT) power = shot.lastTargetStrength * LIMIT_SHARE;
  } else {
    // A shell that struck cover on its way up was short for the elevation, not the power:
    // the added elevation is the correction.
    if (shot.climbingShotCanRise) return shot.lastTargetStrength;
    power = shot.lastTargetStrength + change;
    // Drops to 80% of the limit rather than to the limit itself, as that power is one already
    // known to leave the battlefield when PowerLimit found a match.
    if (power > shot.limit) power = shot.limit * LIMIT_SHARE;
  }
  return power;
}

// Solves the motion formula in Flight for the start velocity, so Flight reaches `to` after the
// same number of seconds. The two points must differ, or the flight time to divide by is zero.
Vector3 CPUAim::Launch(Vector3 from, Vector3 to, Vector3 acceleration, float arc) {
  float seconds = SlowestFlight(from, to, acceleration) * arc;
  return (to - from) / seconds - acceleration * (seconds / 2);
}

Vector3 CPUAim::Flight(Vector3 from, Vector3 velocity, Vector3 acceleration, float seconds) {
  return from + velocity * seconds + acceleration * (seconds * seconds / 2);
}

float CPUAim::SlowestFlight(Vector3 from, Vector3 to, Vector3 acceleration) {
  // The speed squared, |d|^2 / t^2 - d.a + |a|^2 t^2 / 4, is least at t^4 = 4 |d|^2 / |a|^2.
  float pull = std::fmax(acceleration.Magnitude(), 1e-3f);
  return std::sqrt(2 * Vector3::Distance(from, to) / pull);
}

Vector3 CPUAim::HardAimPoint(Vector3 targetCenter, const ShotData* reference) {
  if (!reference) return targetCenter;
  Vector3 miss = engine::ProjectOnPlane(reference->hit - targetCenter, Vector3::Up());
  // A fresh reference is corrected by its whole miss, one that has served once by half, then by a
  // third.
  return reference->aimedAt - miss / static_cast<float>(1 + reference->references);
}

float CPUAim::EasyErrorShare(int shotsAtTarget) {
  // After three shots 0.8 cubed leaves about 0.51 of the error; negative counts are treated as
  // zero, the full error.
  return std::pow(EASY_ERROR_KEPT, static_cast<float>(std::max(shotsAtTarget, 0)));
}

int CPUAim::ChooseWeapon(const std::vector<WeaponOption>& options, std::optional<float> miss) {
  if (options.empty()) return -1;
  // The first option stands in when the basic weapon is not among them.
  int choice = 0;
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    if (options[i].name == BASIC_WEAPON) {
      choice = i;
      break;
    }
  }
  if (!miss) return choice;
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    const WeaponOption& candidate = options[i];
    if (candidate.name == options[choice].name) continue;
    // Each candidate is compared with the choice so far. An airstrike whose radius does not cover
    // the miss takes over regardless of damage, but a later, stronger weapon that covers it can
    // still replace it.
    if (*miss <= candidate.hitRadius) {
      if (candidate.damage > options[choice].damage) choice = i;
    } else if (candidate.weaponType == WeaponType::Airstrike && *miss < AIRSTRIKE_MISS) {
      choice = i;
    }
  }
  return choice;
}

bool CPUAim::SwingingBackAndForth(const std::array<float, 4>& ring, int next) {
  float previous = ring[next % 4];
  if (previous == 0) return false;
  for (int i = 1; i < 4; ++i) {
    float angle = ring[(next + i) % 4];
    // A zero counts as no turn and ends the pattern. With `next` at 0, {3, -2, 2, -1} alternates
    // throughout and gives true.
    if (angle == 0 || (angle > 0) == (previous > 0)) return false;
    previous = angle;
  }
  return true;
}

}  // namespace match
