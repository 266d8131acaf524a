/*
 * Tries a fixed list of flight times for a shell and settles on the first whose path gets to the
 * target. Find takes a velocity from Launch, which refuses those beyond the shooter's strength or
 * barrel limits, and Trace then follows the curve through the scene. Nothing is kept between
 * calls.
 */
#include "match/cpu/cpu_reach.h"

#include <cmath>
#include <limits>

#include "battlefield/tank/tank.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/transform.h"
#include "match/cpu/cpu_aim.h"

namespace match {
namespace {

using battlefield::Tank;
using engine::Vector3;

const Tank* TankOf(const engine::RaycastHit& hit) {
  return hit.gameObject ? hit.gameObject->GetComponentInParent<Tank>() : nullptr;
}

// The first thing but the shooter that a shell on this arc meets, within a little more than
// the flight to the target; empty when it meets nothing.
std::optional<engine::RaycastHit> Trace(const Tank& shooter, Vector3 from, Vector3 velocity, Vector3 acceleration,
                                        float seconds) {
  Vector3 at = from;
  // Goes past the expected flight, so a 2-second arc that misses the target is followed for almost
  // 3 seconds and can still meet the ground behind it.
  for (float t = CPUReach::TRACE_STEP; t < seconds * 1.5f; t += CPUReach::TRACE_STEP) {
    Vector3 next = CPUAim::Flight(from, velocity, acceleration, t);
    Vector3 piece = next - at;
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(at, piece.Normalized(), piece.Magnitude())) {
      if (TankOf(hit) == &shooter) continue;
      return hit;
    }
    at = next;
  }
  return std::nullopt;
}

}  // namespace

Vector3 CPUReach::Muzzle(const Tank& shooter) {
  return shooter.projectileStart ? shooter.projectileStart->Position() : shooter.Center();
}

std::optional<Vector3> CPUReach::Launch(const Tank& shooter, Vector3 aimAt, Vector3 acceleration, float arc) {
  Vector3 velocity = CPUAim::Launch(Muzzle(shooter), aimAt, acceleration, arc);
  if (velocity.Magnitude() > shooter.MaxStrength()) return std::nullopt;
  // Measured against the tank's own up axis, so a slope counts: a velocity 30 degrees from it has
  // an elevation of 60.
  float elevation = 90 - engine::AngleBetween(velocity, shooter.transform().Up());
  if (elevation < shooter.minAngle + LIMIT_MARGIN || elevation > shooter.maxAngle - LIMIT_MARGIN) return std::nullopt;
  return velocity;
}

CPUReach::Result CPUReach::Find(const Tank& shooter, const Tank& target, Vector3 acceleration, float radius) {
  Result result;
  result.nearestStop = std::numeric_limits<float>::infinity();
  Vector3 from = Muzzle(shooter), to = target.Center();
  for (float arc : ARCS) {
    std::optional<Vector3> velocity = Launch(shooter, to, acceleration, arc);
    if (!velocity) continue;
    float seconds = CPUAim::SlowestFlight(from, to, acceleration) * arc;
    std::optional<engine::RaycastHit> hit = Trace(shooter, from, *velocity, acceleration, seconds);
    // An arc that meets nothing counts as reaching the target.
    if (!hit || TankOf(*hit) == &target || Vector3::Distance(hit->point, to) <= radius) {
      result.arc = arc;
      return result;
    }
    float stop = engine::ProjectOnPlane(hit->point - from, Vector3::Up()).Magnitude();
    // Refused arcs never get here. If all are refused the distance stays infinite, which the
    // caller does not take for a pit.
    result.nearestStop = std::fmin(result.nearestStop, stop);
  }
  return result;
}

}  // namespace match
