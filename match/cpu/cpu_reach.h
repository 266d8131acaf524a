#pragma once
// Whether a hard computer player's shell can get to a target: the arcs it may fire at it,
// traced through the scene, and how close to the shooter a blocked one came down (a shooter
// whose every arc stops at its own feet sits in a pit).
#include <optional>

#include "engine/math.h"

namespace battlefield {
class Tank;
}

namespace match {

class CPUReach {
 public:
  // Flight-time shares of the slowest arc, tried in this order: the flat ones first, the
  // high ones for a target behind cover.
  static constexpr float ARCS[] = {1.0f, 1.2f, 1.45f, 1.75f, 2.1f};
  // The barrel stays this many degrees inside its limits.
  static constexpr float LIMIT_MARGIN = 1;
  // Length of a traced piece of the arc, in seconds of flight.
  static constexpr float TRACE_STEP = 0.1f;

  CPUReach() = delete;

  struct Result {
    // The share of the slowest arc that gets there; empty when none does.
    std::optional<float> arc;
    // Horizontal distance from the muzzle to the nearest point where a blocked arc came down.
    float nearestStop = 0;
  };
  // The arcs a shell of at most the shooter's power can fly within its barrel's limits, from
  // the muzzle to within `radius` of `target`'s centre (or into `target`), under `acceleration`.
  static Result Find(const battlefield::Tank& shooter, const battlefield::Tank& target, engine::Vector3 acceleration,
                     float radius);
  // The launch velocity of `arc` from the shooter's muzzle to `aimAt`; empty when the
  // shooter's power or barrel cannot give it.
  static std::optional<engine::Vector3> Launch(const battlefield::Tank& shooter, engine::Vector3 aimAt,
                                               engine::Vector3 acceleration, float arc);
  // Where the shooter's shells start.
  static engine::Vector3 Muzzle(const battlefield::Tank& shooter);
};

}  // namespace match
