// Parachutes: they slow their load and fold away once it is down.
#include <gtest/gtest.h>

#include "battlefield/air/parachute.h"
#include "engine/engine.h"
#include "engine/rigid_body.h"
#include "foundation/constants.h"
#include "ordnance_fixture.h"

namespace battlefield {
namespace {

using Parachutes = OrdnanceFixture;

// Hangs a round parachute on the load and returns a reference that is good only while the
// parachute exists; tests that expect its removal watch a Handle instead.
Parachute& AttachParachute(engine::Transform& load) {
  engine::GameObject* object = engine::Resources::Instantiate(foundation::Constants::ROUND_PARACHUTE);
  object->transform().SetParent(&load, false);
  return *object->GetComponent<Parachute>();
}

// While the tank falls its body carries the parachute's drag; after landing the drag must be back
// at 0, and the parachute must be gone once FOLD_SECONDS have passed.
TEST_F(Parachutes, OnATankItEndsTheMomentTheTankIsOnTheGround) {
  Ground();
  Tank& tank = Spawn("Tanks/Basic Tank", owner, {0, GROUND_HEIGHT + 6, 0});
  Parachute& parachute = AttachParachute(tank.transform());
  engine::Handle<Parachute> alive(&parachute);
  engine::Engine::TickFor(0.3);
  ASSERT_FALSE(parachute.finished) << "still falling";
  EXPECT_EQ(parachute.tank.Get(), &tank);
  EXPECT_EQ(tank.Body()->drag, Parachute::BodyDrag());
  EXPECT_GT(Parachute::BodyDrag(), 0.9f);

  while (!tank.OnGround() && engine::Time::time < 10) engine::Engine::Tick();
  ASSERT_TRUE(tank.OnGround());
  // The loop stops on the frame that puts the tank down, so the parachute gets one more to react.
  engine::Engine::Tick();
  EXPECT_TRUE(parachute.finished);
  EXPECT_EQ(tank.Body()->drag, 0);
  EXPECT_EQ(parachute.animationState, "Die2");
  engine::Engine::TickFor(Parachute::FOLD_SECONDS + 0.1);
  EXPECT_FALSE(alive);
}

TEST_F(Parachutes, ALoadHangingStillEndsItAfterFiveFrames) {
  engine::GameObject* load = engine::GameObject::Create("Load");
  auto& body = load->AddComponent<engine::RigidBody>();
  // Without gravity nothing sets the load moving, which gives the stillness this test needs.
  body.useGravity = false;
  load->AddComponent<engine::BoxCollider>();
  Parachute& parachute = AttachParachute(load->transform());
  parachute.parachuteType = Parachute::ParachuteType::Standard;
  // Four still frames must not be enough; the fifth, ticked after the loop, ends it.
  for (int frame = 1; frame <= 4; ++frame) {
    engine::Engine::Tick();
    EXPECT_FALSE(parachute.finished) << frame;
  }
  engine::Engine::Tick();
  EXPECT_TRUE(parachute.finished);
  EXPECT_EQ(parachute.animationState, "Die");
}

// The load is given neither a tank nor a rigid body, so there is nothing to slow.
TEST_F(Parachutes, NothingToCarryRemovesIt) {
  engine::Handle<Parachute> alive(&AttachParachute(engine::GameObject::Create("Empty")->transform()));
  engine::Engine::Tick();
  engine::Engine::Tick();
  EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace battlefield
