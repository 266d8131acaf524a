// Bodies at rest: the quicker terrain contact test must make exactly Bullet's contacts, and
// a sleeping body must still notice the ground leaving it.
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/physics_world.h"
#include "engine/rigid_body.h"
#include "engine_fixture.h"

namespace engine {
namespace {

// A collision world over a bumpy 33 x 33 height field, with or without the quicker test.
class ContactWorld {
 public:
  // Both variants are built alike except for the contact test, so a difference in their contacts
  // can come from nothing else. The creators returned by UseTerrainContacts are kept in a member
  // so that they live as long as the world that uses them.
  explicit ContactWorld(bool quick) : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &configuration_) {
    if (quick) creators_ = UseTerrainContacts(dispatcher_);
    for (int z = 0; z < SIDE; ++z)
      for (int x = 0; x < SIDE; ++x) heights_.push_back(0.5f + 0.3f * std::sin(x * 0.7f) * std::cos(z * 0.5f));
    // Bullet reads the heights through this pointer and makes no copy, so the vector must be full
    // by now and must not grow later. It also centres the shape on the middle of the 0 to 1 range:
    // heights of 0.2 to 0.8 become a surface between -0.3 and 0.3.
    terrain_ = std::make_unique<btHeightfieldTerrainShape>(SIDE, SIDE, heights_.data(), 0.0f, 1.0f, 1, false);
    ground_.setCollisionShape(terrain_.get());
    world_.addCollisionObject(&ground_);
    box_.setCollisionShape(&boxShape_);
    world_.addCollisionObject(&box_);
  }
  // The objects are declared after the world and so are destroyed before it. Taking them out here
  // keeps the world from reaching for dead objects in its own destructor.
  ~ContactWorld() {
    world_.removeCollisionObject(&box_);
    world_.removeCollisionObject(&ground_);
  }

  // Bullet's contact distance is negative when shapes overlap, so deepest is the most negative one
  // and stays 0 when nothing penetrates.
  struct Contacts {
    int count = 0;
    float deepest = 0;
  };

  // Moves the box, runs detection once and sums over all manifolds. Manifolds keep points from one
  // call to the next, so a result depends on the earlier poses too, and two worlds can be compared
  // only after the same sequence of calls.
  Contacts At(const btTransform& pose) {
    box_.setWorldTransform(pose);
    world_.performDiscreteCollisionDetection();
    Contacts found;
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
      const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(i);
      for (int p = 0; p < manifold->getNumContacts(); ++p) {
        ++found.count;
        found.deepest = std::min(found.deepest, static_cast<float>(manifold->getContactPoint(p).getDistance()));
      }
    }
    return found;
  }

 private:
  static constexpr int SIDE = 33;
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
  std::vector<std::unique_ptr<btCollisionAlgorithmCreateFunc>> creators_;
  std::vector<float> heights_;
  std::unique_ptr<btHeightfieldTerrainShape> terrain_;
  btCollisionObject ground_;
  btBoxShape boxShape_{btVector3(0.75f, 0.45f, 1.15f)};
  btCollisionObject box_;
};

TEST(TerrainContactTest, MakesBulletsOwnContactsWhereverTheBoxIs) {
  ContactWorld bullet(false), quick(true);
  // Heights above the field's middle (its surface lies near 0), with tilts, in one run so
  // that points kept from earlier poses are compared too.
  struct Pose {
    float x, height, z, roll, pitch;
  } poses[] = {
      {0, 3, 0, 0, 0},         {0, 0.9f, 0, 0, 0},     {0, 0.5f, 0, 0, 0},   {0, 0.4f, 0, 0, 0},
      {0, 0.2f, 0, 0, 0},      {0, 0.05f, 0, 0, 0},    {0, 0.5f, 0, 0, 0},   {3, 0.6f, -2, 0.3f, 0.1f},
      {3, 0.3f, -2, 0.3f, 0.1f}, {-5, 0.7f, 4, -0.4f, 0.6f}, {-5, 0.9f, 4, -0.4f, 0.6f}, {6, 2, 6, 1.2f, 0},
      {6, 0.4f, 6, 1.2f, 0},   {0, 3, 0, 0, 0},
  };
  int touching = 0;
  for (const Pose& pose : poses) {
    btTransform at(btQuaternion(0, pose.pitch, pose.roll), btVector3(pose.x, pose.height, pose.z));
    ContactWorld::Contacts expected = bullet.At(at);
    ContactWorld::Contacts found = quick.At(at);
    EXPECT_EQ(found.count, expected.count) << "at " << pose.x << ", " << pose.height << ", " << pose.z;
    EXPECT_NEAR(found.deepest, expected.deepest, 1e-5f) << "at " << pose.x << ", " << pose.height << ", " << pose.z;
    touching += expected.count > 0 ? 1 : 0;
  }
  // The poses have to cover both sides of the question.
  EXPECT_GT(touching, 2);
  // With 14 poses, between 3 and 11 of them must touch. Otherwise two worlds that find nothing, or
  // a list without a clear miss, could pass unnoticed.
  EXPECT_LT(touching, static_cast<int>(std::size(poses)) - 2);
}

class RestingTest : public testing::EngineTest {};

TEST_F(RestingTest, ABodyAsleepOnAStaticColliderFallsWhenTheColliderMovesAway) {
  GameObject* platform = GameObject::Create("platform");
  // The platform's top is at 0.5 and the crate is 1 m high, so it comes to rest with its centre
  // near 1 after a drop of 0.2 m.
  platform->AddComponent<BoxCollider>().size = {4, 1, 4};
  GameObject* crate = GameObject::Create("crate");
  crate->transform().localPosition = {0, 1.2f, 0};
  crate->AddComponent<BoxCollider>();
  RigidBody& body = crate->AddComponent<RigidBody>();
  Engine::TickFor(5);
  ASSERT_TRUE(body.IsSleeping());
  const float resting = crate->transform().Position().y;
  EXPECT_NEAR(resting, 1, 0.05f);

  // The platform now covers x from 8 to 12, which leaves nothing under the crate at 0. No call
  // touches the crate itself, so it has to be woken by the change to its support.
  platform->transform().localPosition = {10, 0, 0};
  Engine::TickFor(1);
  EXPECT_LT(crate->transform().Position().y, resting - 1);
}

TEST_F(RestingTest, APushThatMovesNothingLetsABodySleepAndAnyPushWakesIt) {
  GameObject::Create("floor")->AddComponent<BoxCollider>().size = {10, 1, 10};
  GameObject* crate = GameObject::Create("crate");
  crate->transform().localPosition = {0, 1.2f, 0};
  crate->AddComponent<BoxCollider>();
  RigidBody& body = crate->AddComponent<RigidBody>();
  // A brake holding it every step, as a standing tank is held: it still falls asleep.
  for (int step = 0; step < 300 && !body.IsSleeping(); ++step) {
    // Both pushes are renewed before every step, yet they are so small that the body has to fall
    // asleep within 300 steps.
    body.AddForce({0, 0, 0.001f}, ForceMode::Acceleration);
    body.SetAngularVelocity(Vector3{0, 0.001f, 0});
    Engine::TickFor(Time::fixedDeltaTime);
  }
  ASSERT_TRUE(body.IsSleeping());

  struct Case {
    const char* what;
    std::function<void()> push;
  };
  // Each push is applied to the same sleeping crate, captured by reference.
  const Case cases[] = {
      {"a force", [&] { body.AddForce({0, 2, 0}, ForceMode::VelocityChange); }},
      {"a velocity", [&] { body.SetVelocity({0, 2, 0}); }},
      {"a spin", [&] { body.SetAngularVelocity({0, 30, 0}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous push threw or spun the crate, so it needs time to settle. The limit of 600
    // steps turns a body that never sleeps into a failure instead of an endless loop.
    for (int wait = 0; wait < 600 && !body.IsSleeping(); ++wait) Engine::TickFor(Time::fixedDeltaTime);
    ASSERT_TRUE(body.IsSleeping());
    c.push();
    // Checked with no tick in between: the push itself has to wake the body, not the next step.
    EXPECT_FALSE(body.IsSleeping());
  }
}

}  // namespace
}  // namespace engine
