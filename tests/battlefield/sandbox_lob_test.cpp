/*
 * Checks the launch speed that Lob::Speed finds for a given elevation by putting it back into the
 * equations of flight without drag. The shell must then arrive at the target's height. Where no
 * speed can work, an empty result is expected. It is pure arithmetic, so no engine is started.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battlefield/sandbox/lob.h"

namespace battlefield {
namespace {

using engine::Vector3;

constexpr float GRAVITY = 9.81f;

// Where a shell launched so comes down at the target's horizontal distance.
float HeightOnArrival(Vector3 from, Vector3 to, float elevation, float speed) {
  float distance = std::hypot(to.x - from.x, to.z - from.z);
  float angle = elevation * engine::DEG_TO_RAD;
  // The horizontal speed stays constant, so the distance alone gives the time of arrival.
  float time = distance / (speed * std::cos(angle));
  return from.y + speed * std::sin(angle) * time - 0.5f * GRAVITY * time * time;
}

TEST(SandboxLob, SpeedCarriesTheShellOntoTheTarget) {
  struct Case {
    const char* name;
    Vector3 from, to;
    float elevation;
  } cases[] = {
      {"level", {0, 10, 0}, {40, 10, 0}, 45},
      {"uphill, diagonal", {5, 0, 5}, {-25, 12, 35}, 55},
      {"downhill", {0, 30, 0}, {0, 2, -60}, 30},
      {"flat shot far down", {0, 50, 0}, {20, 0, 0}, 0},
  };
  // In the flat case the shell falls 50 in about 3.19 s, so covering 20 needs a speed of about
  // 6.26.
  for (const Case& c : cases) {
    std::optional<float> speed = Lob::Speed(c.from, c.to, c.elevation, GRAVITY);
    ASSERT_TRUE(speed) << c.name;
    EXPECT_NEAR(HeightOnArrival(c.from, c.to, c.elevation, *speed), c.to.y, 0.01f) << c.name;
  }
  // The classic: 45 degrees over level ground reaches g d / v^2 = 1.
  EXPECT_NEAR(*Lob::Speed({0, 0, 0}, {40, 0, 0}, 45, GRAVITY), std::sqrt(GRAVITY * 40), 1e-3f);
}

TEST(SandboxLob, NoSpeedWhereTheElevationCannotReach) {
  struct Case {
    const char* name;
    Vector3 to;
    float elevation;
    float gravity;
  } cases[] = {
      {"aimed under a target above", {10, 20, 0}, 45, GRAVITY},
      {"straight above", {0, 20, 0}, 80, GRAVITY},
      {"straight up", {10, 0, 0}, 90, GRAVITY},
      {"no gravity", {10, 0, 0}, 45, 0},
      {"gravity upwards", {10, 0, 0}, 45, -GRAVITY},
  };
  // At 45 degrees even a straight line is only 10 high at distance 10, so a target at 20 is out of
  // reach.
  for (const Case& c : cases) EXPECT_FALSE(Lob::Speed({0, 0, 0}, c.to, c.elevation, c.gravity)) << c.name;
}

}  // namespace
}  // namespace battlefield
