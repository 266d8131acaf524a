// Tanks in the physics world: they land on the terrain, find the ground, drive and brake.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battlefield/tank/tank.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/rigid_body.h"
#include "engine/terrain_data.h"
#include "foundation/constants.h"
#include "tank_fixture.h"

namespace battlefield {
namespace {

// Each frame for `seconds`.
void Drive(Tank& tank, float h, float v, double seconds) {
  // The end is fixed once from the simulated clock. Input is given again before each tick, as a
  // player holding the keys would do.
  for (double end = engine::Time::time + seconds; engine::Time::time < end;) {
    tank.Move(h, v);
    engine::Engine::Tick();
  }
}

// Flat ground at height 10 over a 100 × 100 map.
class TankOnGround : public TankFixture {
 protected:
  void SetUp() override {
    TankFixture::SetUp();
    auto data = std::make_shared<engine::TerrainData>();
    data->SetHeightmapResolution(65);
    data->size = {100, 100, 100};
    // Heights are stored as shares of the map's vertical size, so 0.1 × 100 puts the ground at 10.
    // The list needs one value for each of the 65 × 65 samples.
    data->SetHeights(0, 0, 65, 65, std::vector<float>(65 * 65, 0.1f));
    engine::GameObject::Create("Ground")->AddComponent<engine::HeightfieldCollider>(data);
  }
};

// All models go through the same course in one scene: drop, settle, drive for three seconds, then
// stop without input.
TEST_F(TankOnGround, EveryModelLandsDrivesForwardAndBrakes) {
  for (const foundation::TankModel& model : foundation::Constants::tankModels) {
    SCOPED_TRACE(model.Model());
    Tank& tank = Spawn(std::string(foundation::Constants::TANKS) + model.Model(), owner, {50, 13, 50});
    // The tank is dropped from 3 units above the ground and needs this time to land and come to
    // rest before it is measured.
    engine::Engine::TickFor(3);
    EXPECT_TRUE(tank.OnGround());
    EXPECT_TRUE(tank.CanMove());
    EXPECT_NEAR(tank.transform().Position().y, 10, 0.6f) << "rests on the ground";
    // The y of the up vector is the cosine of the tilt, so 0.98 allows a lean of about 11 degrees.
    EXPECT_GT(tank.transform().Up().y, 0.98f) << "stands upright";

    engine::Vector3 start = tank.transform().Position();
    Drive(tank, 0, 1, 3);
    engine::Vector3 moved = tank.transform().Position() - start;
    // Projecting the path on the facing direction makes driving backwards negative, where a plain
    // distance would accept it.
    EXPECT_GT(engine::Vector3::Dot(moved, tank.transform().Forward()), 2) << "drives forward";
    EXPECT_LT(tank.gas, tank.gasoline);
    EXPECT_GT(tank.Velocity(), 0.3f);

    Drive(tank, 0, 0, 3);
    EXPECT_LT(tank.Velocity(), 0.2f) << "brakes to a stop";
    engine::Object::Destroy(&tank.gameObject());
    // The next model is dropped at the same spot, so this one has to be gone first.
    engine::Engine::Tick();
  }
}

TEST_F(TankOnGround, SteeringTurnsAWheeledTankWhileItDrives) {
  Tank& tank = Spawn("Tanks/Basic Tank", owner, {50, 13, 50});
  engine::Engine::TickFor(3);
  float yaw = tank.transform().EulerAngles().y;
  Drive(tank, 1, 1, 3);
  // Folds the difference into -180 to 180, so crossing north does no harm: from 350 to 30 degrees
  // gives 220 after fmod, and 40 in the end. Adding 540 keeps the value given to fmod positive.
  float turned = std::fmod(tank.transform().EulerAngles().y - yaw + 540, 360) - 180;
  EXPECT_GT(std::fabs(turned), 20);
}

// The drop starts 50 units above the ground, so the tank is still in the air after half a second.
TEST_F(TankOnGround, FallingTankFallsFasterThanGravity) {
  Tank& tank = Spawn("Tanks/Basic Tank", owner, {50, 60, 50});
  engine::Engine::TickFor(0.5);
  EXPECT_FALSE(tank.OnGround());
  // Free fall for half a second would leave 9.81 × 0.5 m/s; five times gravity is far more.
  EXPECT_LT(tank.fallingSpeed.y, -15);
}

// A plane rising along x at `degrees` over a 200 x 200 map, 50 units up at the middle.
void SlopedGround(float degrees) {
  constexpr int RESOLUTION = 129;
  auto data = std::make_shared<engine::TerrainData>();
  data->SetHeightmapResolution(RESOLUTION);
  data->size = {200, 200, 200};
  // Centres the map on the origin, so a tank spawned at x = 0 and z = 0 stands over the middle.
  data->position = {-100, 0, -100};
  // One row of x samples after another, each a share of the 200 units of height. The middle
  // sample, x = 64, lies at 64 × 200 / 128 - 100 = 0 and is stored as 50 / 200 = 0.25.
  std::vector<float> heights(RESOLUTION * RESOLUTION);
  // Height gained per unit along x; 25 degrees gives about 0.47.
  const float rise = std::tan(degrees * engine::DEG_TO_RAD);
  for (int z = 0; z < RESOLUTION; ++z)
    for (int x = 0; x < RESOLUTION; ++x)
      heights[z * RESOLUTION + x] = (50 + rise * (x * 200.0f / (RESOLUTION - 1) - 100)) / 200;
  data->SetHeights(0, 0, RESOLUTION, RESOLUTION, heights);
  engine::GameObject::Create("Slope")->AddComponent<engine::HeightfieldCollider>(data);
}

using TankOnSlope = TankFixture;

// Nobody drives a tank between turns, nor while it aims; it must stay where it stands, or
// every aim worked out from its position is wrong by the time it fires.
TEST_F(TankOnSlope, AStandingTankHoldsItsPlace) {
  // Heading 90 faces along x, which is straight uphill, and 0 faces along z, across the slope. The
  // cases with a turn also go through BeginTurn and EndTurn before the measurement.
  const struct {
    const char* model;
    float slope, heading;
    bool hadATurn;
  } cases[] = {
      {"Tanks/Basic Tank", 25, 90, false},  // facing uphill, never braked since it landed
      {"Tanks/Basic Tank", 25, 90, true},   // facing uphill, braked at the end of a turn
      {"Tanks/Basic Tank", 25, 45, true},
      {"Tanks/Basic Tank", 25, 0, true},    // across the slope
      {"Tanks/SKP-1", 30, 45, false},
      {"Tanks/BasicMech", 30, 45, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " on " + std::to_string(c.slope) + " degrees heading " +
                 std::to_string(c.heading) + (c.hadATurn ? " after a turn" : ""));
    // Every case starts the engine again and lays its own slope.
    engine::Engine::Start(engine::EngineOptions::Simulated());
    SlopedGround(c.slope);
    Tank& tank = Spawn(c.model, owner, {0, 52, 0});
    // Turned while still in the air, 2 units above the middle of the slope, so the tank lands with
    // the wanted heading.
    tank.transform().SetRotation(engine::Quaternion::Euler(0, c.heading, 0));
    engine::Engine::TickFor(3);
    ASSERT_TRUE(tank.OnGround());
    if (c.hadATurn) {
      tank.BeginTurn();
      tank.EndTurn();
    }
    // Measured only after landing and any turn, so that settling does not count as drift.
    engine::Vector3 start = tank.transform().Position();
    float heading = tank.transform().EulerAngles().y;
    engine::Engine::TickFor(20);
    EXPECT_LT(engine::Vector3::Distance(tank.transform().Position(), start), 0.03f);
    // remainder gives the nearest difference, so 359.9 against 0.1 counts as 0.2 degrees and not
    // as nearly a full turn.
    EXPECT_LT(std::fabs(std::remainder(tank.transform().EulerAngles().y - heading, 360.0f)), 0.5f);
    EXPECT_TRUE(tank.GetComponent<engine::RigidBody>()->IsSleeping()) << "at rest it costs no contact tests";
  }
}

// Holding a standing tank must have a limit: at 55 degrees it has to lose more than 2 units of
// height in four seconds.
TEST_F(TankOnSlope, AWallTooSteepToStandOnIsNotClungTo) {
  SlopedGround(55);
  Tank& tank = Spawn("Tanks/Basic Tank", owner, {0, 52, 0});
  engine::Engine::TickFor(1);
  const float start = tank.transform().Position().y;
  engine::Engine::TickFor(4);
  EXPECT_LT(tank.transform().Position().y, start - 2) << "it slides down to where it can stand";
}

TEST_F(TankOnSlope, ATankLyingOnItsSideIsPutBackOnItsTracks) {
  SlopedGround(0);
  Tank& tank = Spawn("Tanks/Basic Tank", owner, {0, 52, 0});
  // A roll of 90 degrees lays the tank on its side, and the yaw of 30 is the heading it should
  // keep when it is righted.
  tank.transform().SetRotation(engine::Quaternion::Euler(0, 30, 90));
  // Righting must not come at once: after half a second the tank still leans by more than 60
  // degrees.
  engine::Engine::TickFor(0.5f);
  EXPECT_GT(engine::AngleBetween(tank.transform().Up(), engine::Vector3::Up()), 60) << "still on its side";
  engine::Engine::TickFor(5);
  EXPECT_LT(engine::AngleBetween(tank.transform().Up(), engine::Vector3::Up()), 10);
  EXPECT_NEAR(std::remainder(tank.transform().EulerAngles().y - 30, 360.0f), 0, 15) << "facing about as it lay";
  EXPECT_TRUE(tank.OnGround());
}

// Whatever keeps a resting tank in place on a slope must give way to the throttle.
TEST_F(TankOnSlope, AHeldTankStillDrivesUphill) {
  SlopedGround(15);
  Tank& tank = Spawn("Tanks/Basic Tank", owner, {0, 52, 0});
  tank.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
  engine::Engine::TickFor(3);
  tank.BeginTurn();
  // The ground rises along x, so gaining x means climbing.
  float start = tank.transform().Position().x;
  Drive(tank, 0, 1, 3);
  EXPECT_GT(tank.transform().Position().x - start, 2);
}

}  // namespace
}  // namespace battlefield
