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

// Flat ground at height 10 over a 100 × 100 map.
class TankOnGround : public TankFixture {
 protected:
  void SetUp() override {
    TankFixture::SetUp();
    auto data = std::make_shared<engine::TerrainData>();
    data->SetHeightmapResolution(65);
    data->size = {100, 100, 100};
    data->SetHeights(0, 0, 65, 65, std::vector<float>(65 * 65, 0.1f));
    engine::GameObject::Create("Ground")->AddComponent<engine::HeightfieldCollider>(data);
  }

  // Each frame for `seconds`.
  static void Drive(Tank& tank, float h, float v, double seconds) {
    for (double end = engine::Time::time + seconds; engine::Time::time < end;) {
      tank.Move(h, v);
      engine::Engine::Tick();
    }
  }
};

TEST_F(TankOnGround, EveryModelLandsDrivesForwardAndBrakes) {
  for (const foundation::TankModel& model : foundation::Constants::tankModels) {
    SCOPED_TRACE(model.Model());
    Tank& tank = Spawn(std::string(foundation::Constants::TANKS) + model.Model(), owner, {50, 13, 50});
    engine::Engine::TickFor(3);
    EXPECT_TRUE(tank.OnGround());
    EXPECT_TRUE(tank.CanMove());
    EXPECT_NEAR(tank.transform().Position().y, 10, 0.6f) << "rests on the ground";
    EXPECT_GT(tank.transform().Up().y, 0.98f) << "stands upright";

    engine::Vector3 start = tank.transform().Position();
    Drive(tank, 0, 1, 3);
    engine::Vector3 moved = tank.transform().Position() - start;
    EXPECT_GT(engine::Vector3::Dot(moved, tank.transform().Forward()), 2) << "drives forward";
    EXPECT_LT(tank.gas, tank.gasoline);
    EXPECT_GT(tank.Velocity(), 0.3f);

    Drive(tank, 0, 0, 3);
    EXPECT_LT(tank.Velocity(), 0.2f) << "brakes to a stop";
    engine::Object::Destroy(&tank.gameObject());
    engine::Engine::Tick();
  }
}

TEST_F(TankOnGround, SteeringTurnsAWheeledTankWhileItDrives) {
  Tank& tank = Spawn("Tanks/Basic Tank", owner, {50, 13, 50});
  engine::Engine::TickFor(3);
  float yaw = tank.transform().EulerAngles().y;
  Drive(tank, 1, 1, 3);
  float turned = std::fmod(tank.transform().EulerAngles().y - yaw + 540, 360) - 180;
  EXPECT_GT(std::fabs(turned), 20);
}

TEST_F(TankOnGround, FallingTankFallsFasterThanGravity) {
  Tank& tank = Spawn("Tanks/Basic Tank", owner, {50, 60, 50});
  engine::Engine::TickFor(0.5);
  EXPECT_FALSE(tank.OnGround());
  // Free fall for half a second would leave 9.81 × 0.5 m/s; five times gravity is far more.
  EXPECT_LT(tank.fallingSpeed.y, -15);
}

}  // namespace
}  // namespace battlefield
