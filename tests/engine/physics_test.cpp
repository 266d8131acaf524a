/*
 * Drives the physics layer through game objects: balls, boxes and a four-wheeled tank are created,
 * the engine is ticked for some simulated time, and positions, callbacks and ray hits are compared
 * with values worked out from the scene. PhysicsTest supplies the terrain and the balls, and
 * VehicleTest adds the tank on top of it. Several tests leave out the tick between a change and a
 * query, because queries have to see moved colliders and edited heights at once.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/behaviour.h"
#include "engine/collider.h"
#include "engine/physics.h"
#include "engine/rigid_body.h"
#include "engine/terrain_data.h"
#include "engine/wheel_collider.h"
#include "engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

// Counts callbacks, so a test can tell one contact from one reported again on every step. The last
// collision is stored because the reference is passed in for the callback and the test looks at it
// after the tick.
class ContactLog : public Behaviour {
 public:
  int collisionEnters = 0, collisionExits = 0, triggerEnters = 0, triggerExits = 0;
  Collision lastEnter;
  void OnCollisionEnter(const Collision& collision) override {
    ++collisionEnters;
    lastEnter = collision;
  }
  void OnCollisionExit(const Collision&) override { ++collisionExits; }
  void OnTriggerEnter(Collider&) override { ++triggerEnters; }
  void OnTriggerExit(Collider&) override { ++triggerExits; }
};

class PhysicsTest : public EngineTest {
 protected:
  // A 64 x 64 m terrain, 20 m high, at the origin: a 65-sample grid with a slope along x.
  std::shared_ptr<TerrainData> MakeTerrain(bool flat = false) {
    // 65 samples over 64 m put them 1 m apart, so a sample index is also a position in metres.
    // Heights are fractions of 20 m: the flat terrain lies at 5 m, and the slope rises from 4 m at
    // x = 0 to 6 m at x = 64. Rows run along x, one for each z.
    auto terrain = std::make_shared<TerrainData>();
    terrain->SetHeightmapResolution(65);
    terrain->size = {64, 20, 64};
    std::vector<float> heights(65 * 65);
    for (int z = 0; z < 65; ++z)
      for (int x = 0; x < 65; ++x) heights[z * 65 + x] = flat ? 0.25f : 0.2f + 0.1f * x / 64.0f;
    terrain->SetHeights(0, 0, 65, 65, heights);
    // The collider is given the same TerrainData that is returned, so a test can dig into it later
    // through SetHeights.
    GameObject::Create("terrain")->AddComponent<HeightfieldCollider>(terrain);
    return terrain;
  }

  RigidBody& MakeBall(Vector3 position, float radius = 0.5f) {
    GameObject* ball = GameObject::Create("ball");
    ball->transform().localPosition = position;
    ball->AddComponent<SphereCollider>().radius = radius;
    return ball->AddComponent<RigidBody>();
  }
};

TEST_F(PhysicsTest, SphereFallsOntoTheHeightfieldAndRestsAtItsSurface) {
  auto terrain = MakeTerrain();
  RigidBody& ball = MakeBall({32, 15, 32});
  // Drag and angular drag take the speed out of the ball, which would otherwise keep rolling down
  // the slope.
  ball.angularDrag = 0.9f;
  ball.drag = 0.5f;
  Engine::TickFor(4);
  Vector3 at = ball.transform().Position();
  // The ground is read where the ball ended up, since on a slope it may have moved away from x =
  // 32.
  float ground = terrain->GetHeight(at.x, at.z);
  EXPECT_NEAR(at.y - 0.5f, ground, 0.08f);
  EXPECT_LT(ball.Velocity().Magnitude(), 0.5f);
}

TEST_F(PhysicsTest, LoweredHeightsAreSolidAtTheNextRay) {
  auto terrain = MakeTerrain(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({20, 30, 20}, {0, -1, 0}, 100, hit));
  EXPECT_NEAR(hit.point.y, 5, 1e-3);
  EXPECT_EQ(hit.gameObject, GameObject::Find("terrain"));

  // A crater: samples 18..22 in both directions down to 0.1 of the height.
  terrain->SetHeights(18, 18, 5, 5, std::vector<float>(25, 0.1f));
  // No tick since the heights changed, so the ray itself has to meet the new surface: 0.1 of 20 m
  // is 2 m. It comes down at sample 20, in the middle of the crater's flat floor.
  ASSERT_TRUE(Physics::Raycast({20, 30, 20}, {0, -1, 0}, 100, hit));
  EXPECT_NEAR(hit.point.y, 2, 1e-3);
}

TEST_F(PhysicsTest, ABodyRestingOnTheTerrainFallsIntoACraterDugUnderIt) {
  auto terrain = MakeTerrain(true);
  RigidBody& ball = MakeBall({20, 6, 20});
  Engine::TickFor(5);
  // The ball has to be asleep first, or its fall would not show that digging wakes a resting body.
  ASSERT_TRUE(ball.IsSleeping());
  // Samples 14 to 26 in both directions, 13 x 13 = 169 values, drop from 5 m to 1 m. The ball's
  // centre then comes to rest one radius higher, at 1.5.
  terrain->SetHeights(14, 14, 13, 13, std::vector<float>(169, 0.05f));
  Engine::TickFor(2);
  EXPECT_NEAR(ball.transform().Position().y, 1 + 0.5f, 0.1f);
}

TEST_F(PhysicsTest, ContactAndTriggerCallbacksFireOncePerContact) {
  MakeTerrain(true);
  GameObject* zone = GameObject::Create("Bounds");
  zone->transform().localPosition = {32, 9, 32};
  auto& zoneBox = zone->AddComponent<BoxCollider>();
  // The zone spans heights 8 to 10, between the ball's start at 12 and the ground at 5, so the
  // ball enters and leaves it once on its way down.
  zoneBox.size = {4, 2, 4};
  zoneBox.isTrigger = true;

  RigidBody& ball = MakeBall({32, 12, 32});
  auto& log = ball.gameObject().AddComponent<ContactLog>();
  Engine::TickFor(3);
  EXPECT_EQ(log.triggerEnters, 1);
  EXPECT_EQ(log.triggerExits, 1);
  EXPECT_EQ(log.collisionEnters, 1);
  EXPECT_EQ(log.collisionExits, 0);
  EXPECT_EQ(log.lastEnter.gameObject, GameObject::Find("terrain"));
  ASSERT_FALSE(log.lastEnter.contacts.empty());
  EXPECT_GT(log.lastEnter.contacts.front().normal.y, 0.9f);
  EXPECT_GT(log.lastEnter.relativeVelocity.Magnitude(), 3);

  // Lifts the ball off the ground and well above the zone. In 0.1 s it cannot fall back, so one
  // exit is added and no second enter.
  ball.transform().SetPosition({32, 15, 32});
  Engine::TickFor(0.1);
  EXPECT_EQ(log.collisionExits, 1);
  EXPECT_EQ(log.collisionEnters, 1);
}

TEST_F(PhysicsTest, QueriesFilterTriggersAndLayers) {
  GameObject* wall = GameObject::Create("wall");
  wall->transform().localPosition = {0, 0, 5};
  wall->layer = 3;
  wall->AddComponent<BoxCollider>().size = {4, 4, 1};
  GameObject* zone = GameObject::Create("zone");
  zone->transform().localPosition = {0, 0, 2};
  zone->AddComponent<SphereCollider>().isTrigger = true;

  RaycastHit hit;
  // The trigger at z = 2 is nearer but is left out by default, so the ray goes on to the wall's
  // front face at 5 - 0.5 = 4.5.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20, hit));
  EXPECT_EQ(hit.gameObject, wall);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3);
  // The mask has every bit but the wall's layer 3, and the zone is still skipped as a trigger, so
  // nothing is left to hit.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20, hit, ~(1u << 3)));
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 20, Physics::ALL_LAYERS, true).size(), 2u);
  // A range of 4 ends half a metre short of the wall.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4));

  // This sphere reaches from z = 3 to 5 and touches the wall alone. The next one reaches from 1 to
  // 7 and counts triggers, so it finds the zone as well.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 4}, 1).size(), 1u);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 4}, 3, Physics::ALL_LAYERS, true).size(), 2u);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, -5}, 1).empty());
}

TEST_F(PhysicsTest, MovingAStaticColliderMovesItsShape) {
  GameObject* crate = GameObject::Create("crate");
  crate->AddComponent<BoxCollider>();
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20));
  crate->transform().SetPosition({5, 0, 0});
  // No tick since the move: the query has to pick up the new transform by itself.
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20));
  crate->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, 20));
}

class VehicleTest : public PhysicsTest {
 protected:
  // A 1000 kg box on four wheels at its corners.
  RigidBody& MakeTank(Vector3 position) {
    GameObject* tank = GameObject::Create("tank");
    tank->transform().localPosition = position;
    auto& body = tank->AddComponent<RigidBody>();
    body.mass = 1000;
    tank->AddComponent<BoxCollider>().size = {2, 0.6f, 3};
    // The two front wheels come first, left then right. The steering test turns wheels 0 and 1 and
    // depends on this order.
    for (Vector3 corner : {Vector3{-1, -0.2f, 1.2f}, Vector3{1, -0.2f, 1.2f}, Vector3{-1, -0.2f, -1.2f},
                           Vector3{1, -0.2f, -1.2f}}) {
      GameObject* wheel = GameObject::Create("wheel");
      wheel->transform().SetParent(&tank->transform(), false);
      wheel->transform().localPosition = corner;
      wheels.push_back(&wheel->AddComponent<WheelCollider>());
    }
    return body;
  }
  std::vector<WheelCollider*> wheels;
};

TEST_F(VehicleTest, StandsOnItsWheelsAndDrivesForwardUnderMotorTorque) {
  auto terrain = MakeTerrain(true);
  RigidBody& tank = MakeTank({32, 7, 20});
  Engine::TickFor(3);
  float ground = terrain->GetHeight(32, 20);
  Vector3 resting = tank.transform().Position();
  for (WheelCollider* wheel : wheels) {
    WheelHit hit;
    ASSERT_TRUE(wheel->GetGroundHit(hit));
    EXPECT_GT(hit.normal.y, 0.99f);
    EXPECT_EQ(hit.collider->gameObject().name, "terrain");
  }
  // The box floats on its suspension: its bottom stays clear of the ground.
  EXPECT_GT(resting.y - 0.3f, ground);
  EXPECT_LT(resting.y, ground + 1.5f);
  EXPECT_GT(tank.transform().Up().y, 0.99f);

  for (WheelCollider* wheel : wheels) wheel->motorTorque = 500;
  Engine::TickFor(2);
  Vector3 driven = tank.transform().Position();
  EXPECT_GT(driven.z - resting.z, 2);
  EXPECT_NEAR(driven.x, resting.x, 0.3f);

  for (WheelCollider* wheel : wheels) {
    wheel->motorTorque = 0;
    wheel->brakeTorque = 4000;
  }
  Engine::TickFor(2);
  // Motor torque stays set until it is changed, so it is cleared along with braking, and the tank
  // has 2 seconds to stop.
  EXPECT_LT(tank.Velocity().Magnitude(), 0.2f);
}

// A shell the tank stood on explodes: until the next step casts the rays again, the wheels
// still touch where it was, but must not name the destroyed body as their ground.
TEST_F(VehicleTest, AWheelForgetsTheBodyUnderItOnceThatIsDestroyed) {
  GameObject* crate = GameObject::Create("crate");
  crate->transform().localPosition = {0, 0, 0};
  crate->AddComponent<BoxCollider>().size = {6, 1, 6};
  // Kinematic, so the crate stays in place under the tank's weight instead of falling, yet it is a
  // body that can be destroyed.
  crate->AddComponent<RigidBody>().isKinematic = true;
  MakeTank({0, 1.6f, 0});
  Engine::TickFor(2);
  WheelHit hit;
  ASSERT_TRUE(wheels[0]->GetGroundHit(hit));
  ASSERT_NE(hit.collider, nullptr);
  EXPECT_EQ(&hit.collider->gameObject(), crate);

  Object::Destroy(crate);
  Engine::Tick();
  // Cleared so that a collider left over from the earlier query cannot be taken for a new answer.
  // Either result is accepted for this one tick, but a reported hit must carry no collider.
  hit = {};
  if (wheels[0]->GetGroundHit(hit)) {
    EXPECT_EQ(hit.collider, nullptr);
  }
  Engine::TickFor(1);
  EXPECT_FALSE(wheels[0]->IsGrounded());
}

TEST_F(VehicleTest, SteeringTurnsTowardsPositiveAngles) {
  MakeTerrain(true);
  RigidBody& tank = MakeTank({32, 7, 10});
  Engine::TickFor(2);
  for (WheelCollider* wheel : wheels) wheel->motorTorque = 500;
  // Only the front pair steers. The tank starts facing +z, and a forward x above 0.1 means that it
  // has turned by roughly 6 degrees or more.
  wheels[0]->steerAngle = wheels[1]->steerAngle = 20;
  Engine::TickFor(3);
  // Positive steering turns right, towards +x.
  EXPECT_GT(tank.transform().Forward().x, 0.1f);
}

}  // namespace
}  // namespace engine
