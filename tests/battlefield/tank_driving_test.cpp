// Driving, turret and cannon, and the remote following of a networked client, fed directly.
#include <gtest/gtest.h>

#include <cmath>

#include "battlefield/tank/tank.h"
#include "engine/rigid_body.h"
#include "engine/time.h"
#include "engine/wheel_collider.h"
#include "foundation/constants.h"
#include "tank_fixture.h"

namespace battlefield {
namespace {

using TankDriving = TankFixture;
using engine::Vector3;

// Axes without a motor are skipped, so a tank that has no motor axis passes without a single
// check.
void ExpectMotor(const Tank& tank, float torque, float brake) {
  for (const WheelAxis& axis : tank.wheelAxis) {
    if (!axis.motor) continue;
    for (const engine::WheelCollider* wheel : {axis.leftWheel, axis.rightWheel}) {
      EXPECT_FLOAT_EQ(wheel->motorTorque, torque);
      EXPECT_FLOAT_EQ(wheel->brakeTorque, brake);
    }
  }
}

// Torque scales with the share of health left: at half health and full throttle it is velocity × 1
// × 0.5 × 40. The first argument of Move steers and the second is the throttle.
TEST_F(TankDriving, ThrottleDrivesTheMotorAxesAndSteersTheSteeringOnes) {
  Tank& tank = Spawn(owner);
  ASSERT_FALSE(tank.wheelAxis.empty());
  // The tank hangs in the air with no ground below it, so contact is set by hand; without it Move
  // would leave the wheels alone.
  tank.onGround = true;
  tank.currentHealth = tank.health / 2;
  tank.Move(-0.5f, 1);
  ExpectMotor(tank, tank.velocity * 1 * 0.5f * 40, 0);
  bool steered = false;
  for (const WheelAxis& axis : tank.wheelAxis) {
    float expected = axis.steering ? tank.turnSpeed * -0.5f * 100 : 0;
    EXPECT_FLOAT_EQ(axis.leftWheel->steerAngle, expected);
    EXPECT_FLOAT_EQ(axis.rightWheel->steerAngle, expected);
    // Remembers that some axis steered, since the loop would also pass on a tank whose axes all
    // expect zero.
    steered = steered || axis.steering;
  }
  EXPECT_TRUE(steered);
}

// Without throttle or gasoline the motor wheels get no torque and a brake of velocity × 200, even
// while the player steers.
TEST_F(TankDriving, SteeringAloneOrAnEmptyTankBrakes) {
  Tank& tank = Spawn(owner);
  tank.onGround = true;
  // Drives first, so there is torque that the next call has to take away.
  tank.Move(0, 1);
  tank.Move(1, 0);
  ExpectMotor(tank, 0, tank.velocity * 200);

  // Drives again, so that the brake found afterwards comes from the empty tank and not from the
  // steering case above.
  tank.Move(0, 1);
  tank.gas = 0;
  tank.Move(0, 1);
  ExpectMotor(tank, 0, tank.velocity * 200);

  // Aiming still works without gasoline.
  float before = tank.yCannon;
  tank.Aim(1);
  EXPECT_FLOAT_EQ(tank.yCannon, before + tank.aimVelocity);
}

// In the air neither torque nor brake is applied and no gasoline is burnt, even at full throttle.
TEST_F(TankDriving, NothingHappensInTheAir) {
  Tank& tank = Spawn(owner);
  tank.onGround = false;
  tank.Move(0, 1);
  ExpectMotor(tank, 0, 0);
  EXPECT_FLOAT_EQ(tank.gas, tank.gasoline);
}

// Connection 0 is the host's own player and 1 a remote one. The host's own tank reports the length
// of its body's velocity, the remote one the value given to SetVelocity.
TEST_F(TankDriving, AServerReadsARemoteTanksSpeedFromInputAndTheHostsOwnFromItsBody) {
  session.role = foundation::MatchSession::Role::Host;
  Tank& hosts = Spawn(owner);
  Tank& remote = Spawn(other);
  owner->SetConnectionId(0);
  other->SetConnectionId(1);
  for (Tank* tank : {&hosts, &remote}) {
    // A 3-4-5 triangle: the body moves at speed 5, clearly apart from the 2 set as input.
    tank->Body()->SetVelocity({3, 0, 4});
    tank->SetVelocity(2);
  }
  EXPECT_FLOAT_EQ(hosts.Velocity(), 5);
  EXPECT_FLOAT_EQ(remote.Velocity(), 2);
}

TEST_F(TankDriving, WalkerSetsItsVelocityAndTurnsItself) {
  Tank& tank = Spawn("Tanks/BasicMech", owner);
  ASSERT_TRUE(tank.wheelAxis.empty());
  tank.onGround = true;
  // The body is already falling. Move may replace only the horizontal part of the velocity, or a
  // walker would stop falling with every step.
  tank.Body()->SetVelocity({0, -3, 0});
  float yaw = tank.transform().EulerAngles().y;
  tank.Move(1, 1);
  Vector3 velocity = tank.Body()->Velocity();
  // Taken after Move, which also turns the tank, so the direction of travel is compared with the
  // new heading.
  Vector3 forward = tank.transform().Forward();
  EXPECT_NEAR(velocity.y, -3, 1e-4f);
  EXPECT_NEAR(std::hypot(velocity.x, velocity.z), tank.velocity, 1e-3f);
  // Adding 360 before fmod keeps the difference positive across north: from 350 to 15 degrees
  // gives -335 + 360 = 25.
  EXPECT_NEAR(std::fmod(tank.transform().EulerAngles().y - yaw + 360, 360), tank.turnSpeed, 1e-3f);
  EXPECT_GT(forward.z * velocity.z + forward.x * velocity.x, 0);
  EXPECT_LT(tank.gas, tank.gasoline) << "driving burns gasoline";
}

// Aim adds one step per call and stops at the limits, so 500 calls each way must end exactly on
// maxAngle and then on minAngle.
TEST_F(TankDriving, CannonStaysWithinItsAngles) {
  Tank& tank = Spawn(owner);
  for (int i = 0; i < 500; ++i) tank.Aim(1);
  EXPECT_FLOAT_EQ(tank.yCannon, tank.maxAngle);
  EXPECT_TRUE(tank.AimMaxedOut());
  for (int i = 0; i < 500; ++i) tank.Aim(-1);
  EXPECT_FLOAT_EQ(tank.yCannon, tank.minAngle);
  // A single step off the lower stop is enough to clear the maxed-out state.
  tank.Aim(1);
  EXPECT_FALSE(tank.AimMaxedOut());

  // Raised cannon, raised shot.
  tank.yCannon = 30;
  // Setting yCannon changes only the number; LateUpdate turns the cannon part, from which the shot
  // direction is read.
  tank.LateUpdate(0);
  Vector3 direction = tank.ProjectileDirection().Normalized();
  // The y of a unit vector is the sine of its elevation, so asin gives the angle back.
  EXPECT_NEAR(std::asin(direction.y) * engine::RAD_TO_DEG, 30, 0.5f);
}

// On this model the sign is reversed: -30 has to point the shot 30 degrees up.
TEST_F(TankDriving, InvertedCannonRisesForNegativeAngles) {
  Tank& tank = Spawn("Tanks/T34", owner);
  tank.yCannon = -30;
  tank.LateUpdate(0);
  EXPECT_NEAR(std::asin(tank.ProjectileDirection().Normalized().y) * engine::RAD_TO_DEG, 30, 0.5f);
  // Read back from the part's angles, the elevation is near 360.
  tank.yCannon = 330;
  // An aim of zero adds no step but still brings the angle into the signed range: 330 - 360 = -30.
  tank.Aim(0);
  EXPECT_FLOAT_EQ(tank.yCannon, -30);
}

TEST_F(TankDriving, TurretTurnsAboutTheTankUpAxis) {
  Tank& tank = Spawn(owner);
  // The tank is turned and rolled by 10 degrees, so a turret turning about the world's up axis
  // would fail the local angle check below.
  tank.transform().SetRotation(engine::Quaternion::Euler(0, 90, 10));
  Vector3 place = tank.head->Position();
  for (int i = 0; i < 40; ++i) tank.Turn(1);
  // The head must turn on the spot; turning about any other point would move it.
  EXPECT_NEAR(engine::Vector3::Distance(tank.head->Position(), place), 0, 1e-4f);
  float turned = engine::Angle(tank.transform().Rotation(), tank.head->Rotation());
  EXPECT_NEAR(turned, 40 * tank.headVelocity, 0.01f);
  EXPECT_NEAR(tank.head->LocalEulerAngles().y, 40 * tank.headVelocity, 0.01f);
}

// When the animator moves the parts, headAngle and yCannon are shares of a range and not degrees,
// so endless input stops at 1.
TEST_F(TankDriving, AnimatedTurretAndCannonMoveWithinTheirRanges) {
  Tank& tank = Spawn("Tanks/BasicMech", owner);
  for (int i = 0; i < 1000; ++i) {
    tank.Turn(1);
    tank.Aim(1);
  }
  EXPECT_FLOAT_EQ(tank.headAngle, 1);
  EXPECT_FLOAT_EQ(tank.yCannon, 1);
  EXPECT_TRUE(tank.AimMaxedOut());
  tank.headAngle = 0.5f;  // a quarter turn right
  tank.yCannon = 0.5f;
  // The new shares reach the head and cannon only as frames run, so the scene is ticked before the
  // parts are measured.
  engine::Engine::Tick();
  engine::Engine::Tick();
  EXPECT_NEAR(tank.head->LocalEulerAngles().y, 90, 0.5f);
  float elevation = std::asin(tank.ProjectileDirection().Normalized().y) * engine::RAD_TO_DEG;
  // A share of 0.5 must give the middle between minAngle and maxAngle.
  EXPECT_NEAR(elevation, (tank.minAngle + tank.maxAngle) * 0.5f, 1);
}

// The same fixture seen from a network client. Tanks reach the session through the world, so the
// role applies to those spawned afterwards.
class TankRemote : public TankFixture {
 protected:
  void SetUp() override {
    TankFixture::SetUp();
    session.role = foundation::MatchSession::Role::RemoteClient;
  }
};

// Each fixed step moves every value by a fixed share of the distance that remains, so after one
// step x is 10 × the position rate, and later steps get smaller and smaller.
TEST_F(TankRemote, KinematicTankEasesTowardsTheReceivedPose) {
  Tank& tank = Spawn(other);
  tank.Body()->isKinematic = true;
  tank.transform().SetPositionAndRotation({0, 10, 0}, engine::Quaternion::Identity());
  // Each group of values has its own update flag, and all four are set here so that one step shows
  // every easing.
  TankProcessedData data;
  data.pos = {10, 10, 0};
  data.eulerAngles = {0, 90, 0};
  data.updatePosAndRot = true;
  data.head = 40;
  data.cannon = 20;
  data.updateHeadAndCannon = true;
  data.power = 50;
  data.updatePower = true;
  data.gas = 100;
  data.updateGas = true;
  tank.serverTankData = data;
  // The tank has to be enabled, or it would ignore the power changes made here.
  tank.SetDisabled(false);
  tank.SetStrength(0);
  tank.yCannon = 0;

  // Called directly and not through the engine, so exactly one step has run when the values are
  // checked.
  tank.FixedUpdate(0.02f);
  const float rate = foundation::Constants::CLIENT_UPDATERATE_ROTATION;
  EXPECT_NEAR(tank.transform().Position().x, 10 * foundation::Constants::CLIENT_UPDATERATE_POSITION, 1e-4f);
  EXPECT_NEAR(engine::Angle(tank.transform().Rotation(), engine::Quaternion::Identity()), 90 * rate, 0.05f);
  EXPECT_NEAR(tank.head->LocalEulerAngles().y, 40 * rate, 0.05f);
  EXPECT_NEAR(tank.yCannon, 20 * rate, 1e-4f);
  EXPECT_NEAR(tank.Strength(), 50 * rate, 1e-4f);
  EXPECT_NEAR(tank.gas, tank.gasoline + (100 - tank.gasoline) * rate, 1e-3f);
  EXPECT_FLOAT_EQ(tank.vel, tank.velocity) << "speed from the distance, capped";

  // 200 steps leave almost nothing of the distance, so power and gas must equal the received
  // values within float rounding.
  for (int i = 0; i < 200; ++i) tank.FixedUpdate(0.02f);
  EXPECT_NEAR(tank.transform().Position().x, 10, 1e-3f);
  EXPECT_FLOAT_EQ(tank.Strength(), 50);
  EXPECT_FLOAT_EQ(tank.gas, 100);
  // The short way round: 350 from 10 is 20 degrees down, not 340 up.
  data.cannon = 350;
  tank.yCannon = 10;
  tank.serverTankData = data;
  tank.FixedUpdate(0.02f);
  EXPECT_NEAR(tank.yCannon, 10 - 20 * rate, 1e-3f);
}

// This body is not made kinematic, so a single step has to take over position, heading, turret and
// cannon whole, without easing.
TEST_F(TankRemote, DynamicTankTakesTheReceivedPoseAtOnce) {
  Tank& tank = Spawn(other);
  TankProcessedData data;
  data.pos = {5, 20, -5};
  data.eulerAngles = {0, 45, 0};
  data.updatePosAndRot = true;
  data.head = 30;
  data.cannon = 12;
  data.updateHeadAndCannon = true;
  tank.serverTankData = data;
  tank.FixedUpdate(0.02f);
  EXPECT_NEAR(engine::Vector3::Distance(tank.transform().Position(), data.pos), 0, 1e-4f);
  EXPECT_NEAR(tank.transform().EulerAngles().y, 45, 1e-3f);
  EXPECT_NEAR(tank.head->LocalEulerAngles().y, 30, 1e-3f);
  EXPECT_FLOAT_EQ(tank.yCannon, 12);
}

// No engine tick runs between the readings, so physics does not move the tank and the positions
// can be compared exactly.
TEST_F(TankRemote, NothingIsFollowedOfflineOrBeforeDataArrives) {
  Tank& tank = Spawn(other);
  Vector3 before = tank.transform().Position();
  tank.FixedUpdate(0.02f);
  EXPECT_EQ(tank.transform().Position(), before);
  // In local play, received data is ignored even with its update flag set.
  session.role = foundation::MatchSession::Role::Local;
  TankProcessedData data;
  data.pos = {5, 20, -5};
  data.updatePosAndRot = true;
  tank.serverTankData = data;
  tank.FixedUpdate(0.02f);
  EXPECT_EQ(tank.transform().Position(), before);
}

}  // namespace
}  // namespace battlefield
