// The CPU opponent on real tanks: its first shot, repeating a direct hit, not repeating a
// correction that did no better, moving on from a destroyed target, choosing a weapon and
// leaving at the end of the round.
#include <gtest/gtest.h>

#include <cmath>

#include "battlefield/items/item.h"
#include "engine/collider.h"
#include "engine/resources.h"
#include "engine/rigid_body.h"
#include "engine/time.h"
#include "match/cpu/cpu_controller.h"
#include "tests/battlefield/hud_sequencer_fixture.h"

namespace match {
namespace {

using battlefield::Item;
using battlefield::Tank;
using engine::Vector3;

// Puts a CPU-driven tank at index 0 of the sequencer's list, so targets added with AddTank come
// after it. Tests play a turn with BeginTurn and PlayUntilFired, then often write the landing
// point themselves instead of waiting for the shell.
class CPUControllerTest : public battlefield::SequencerFixture {
 protected:
  void SetUp() override {
    SequencerFixture::SetUp();
    owner->SetHuman(false);
    Give("Items/BasicProjectile");
    // On the tank before it starts, as the sequencer gives it, so the tank knows its driver.
    engine::GameObject* object = engine::Resources::Instantiate("Tanks/Basic Tank", {0, 50, 0}, {});
    ASSERT_NE(object, nullptr);
    tank = object->GetComponent<Tank>();
    tank->controllingPlayer = owner;
    cpu = &object->AddComponent<CPUController>();
    cpu->SetSequencer(*sequencer);
    Frame();
    // Held in place from here on, so that the distances written in the tests stay true while the
    // CPU aims.
    tank->Body()->isKinematic = true;
    sequencer->tanks.push_back(tank);
  }

  // A failed assertion leaves just this helper, not the test that called it.
  void Give(const char* path) {
    Item* item = Item::Create(path);
    ASSERT_NE(item, nullptr) << path;
    Item::AddItem(*item, owner->Inventory());
  }
  // The sequencer is told first whose turn it is, index 0 being the CPU's tank, and then the tank
  // starts its turn.
  void BeginTurn() {
    sequencer->Turn(0);
    tank->BeginTurn();
  }
  // Frames until the CPU has fired (true) or `seconds` have passed.
  bool PlayUntilFired(double seconds = 30) {
    int before = owner->Shots();
    for (double end = engine::Time::time + seconds; engine::Time::time < end;) {
      Frame();
      if (owner->Shots() > before) return true;
    }
    return false;
  }

  Tank* tank = nullptr;
  CPUController* cpu = nullptr;
};

TEST_F(CPUControllerTest, TheFirstShotUsesAThirdOfTheDistanceAndClimbsMoreWhenTheTargetIsHidden) {
  struct Case {
    bool wall;
    float elevation;
  };
  // Elevations are in radians, about 15 degrees in plain view and 32 when hidden. The target is 30
  // across and 36 ahead, about 46.9 units away, so the expected power is about 15.6.
  for (Case c : {Case{false, 0.26f}, Case{true, 0.56f}}) {
    SCOPED_TRACE(c.wall ? "hidden" : "in plain view");
    Tank& target = AddTank(other, {30, 50, 36});
    engine::GameObject* wall = nullptr;
    if (c.wall) {
      wall = engine::GameObject::Create("Wall");
      // Halfway along the line to the target and turned square to it, so the wall blocks the view.
      wall->transform().localPosition = {15, 50, 18};
      wall->AddComponent<engine::BoxCollider>().size = {6, 6, 1};
      wall->transform().SetRotation(engine::LookRotation({30, 0, 36}));
    }
    Frame();
    BeginTurn();
    ASSERT_TRUE(PlayUntilFired());
    ASSERT_EQ(cpu->shots.size(), 1u);
    Vector3 distance = target.Center() - tank->Center();
    EXPECT_NEAR(cpu->shots[0]->power, distance.Magnitude() / 3, 0.5f);
    Vector3 barrel = tank->ProjectileDirection();
    // The barrel is flattened first, so its climb does not count as an error in the turn.
    EXPECT_NEAR(engine::SignedAngle(engine::ProjectOnPlane(barrel, Vector3::Up()), distance, Vector3::Up()), 0, 1.5f);
    float above = engine::AngleBetween(barrel, distance) * engine::DEG_TO_RAD;
    EXPECT_NEAR(above, c.elevation, 1.5f * engine::DEG_TO_RAD);

    // Next case from scratch, without this case's shell.
    for (auto* shell : engine::GameObject::FindObjectsOfType<battlefield::Projectile>())
      engine::Object::Destroy(&shell->gameObject());
    // The target was added last, so this takes it off the list before it is destroyed.
    sequencer->tanks.pop_back();
    engine::Object::Destroy(&target.gameObject());
    engine::Object::Destroy(wall);
    // With no target the CPU has to pick one again and drops its history. The next case relies on
    // that when it expects exactly one recorded shot.
    cpu->target = nullptr;
    Frame();
  }
}

TEST_F(CPUControllerTest, ADirectHitIsRepeatedASecondIntoTheNextTurnWithoutAiming) {
  AddTank(other, {-20, 50, 25});
  Frame();
  BeginTurn();
  ASSERT_TRUE(PlayUntilFired());
  // The hit is reported by hand: the landing point is put on the target's centre and the shot
  // marked as a hit.
  cpu->SetLastShot(sequencer->tanks[1]->Center());
  cpu->SetHitLastShot(true);
  // Saved after the shot and later compared for exact equality, so even a tiny aiming step in the
  // second turn would fail.
  float cannon = tank->yCannon, power = tank->Strength();
  engine::Quaternion turret = tank->head->localRotation;

  BeginTurn();
  double begun = engine::Time::time;
  ASSERT_TRUE(PlayUntilFired(3));
  EXPECT_NEAR(engine::Time::time - begun, CPUController::REPEAT_HIT_DELAY, 0.05);
  EXPECT_EQ(tank->yCannon, cannon);
  EXPECT_EQ(tank->Strength(), power);
  EXPECT_EQ(tank->head->localRotation, turret);
}

TEST_F(CPUControllerTest, ADestroyedTargetGivesWayToTheNextNearestAndItsHistoryIsForgotten) {
  // The targets stand 30 and 60 units away on opposite sides, so the nearest is never in doubt.
  Tank& near = AddTank(other, {0, 50, 30});
  Tank& far = AddTank(other, {0, 50, -60});
  Frame();
  BeginTurn();
  ASSERT_TRUE(PlayUntilFired());
  EXPECT_EQ(cpu->target.Get(), &near);
  // Gives the history something to lose; otherwise a last shot of zero at the end would prove
  // nothing.
  cpu->SetLastShot(near.Center() + Vector3{5, 0, 0});

  near.currentHealth = 0;
  BeginTurn();
  Frame();
  EXPECT_EQ(cpu->target.Get(), &far);
  EXPECT_TRUE(cpu->shots.empty());
  EXPECT_EQ(cpu->lastShot, Vector3::Zero());
}

TEST_F(CPUControllerTest, ACorrectionThatDidNoBetterIsNotFiredAgain) {
  // Straight in line with the target, so only the power can change: the first shot falls 10
  // short, the second, corrected from it, 30 long. The first has served; the third corrects
  // from the second, and fires neither earlier power again.
  Tank& target = AddTank(other, {0, 50, 40});
  Frame();
  // Measured along the line to the target 40 units away, so the shots come down at 30 and 70.
  // Correcting by power over twice the range per unit of error, the powers run roughly 13.3, 15.6
  // and 12.2.
  const float misses[] = {-10, 30};
  for (int turn = 0; turn < 3; ++turn) {
    BeginTurn();
    ASSERT_TRUE(PlayUntilFired()) << "turn " << turn;
    // Removed before it lands, so the shell's own impact cannot replace the miss written below.
    for (auto* shell : engine::GameObject::FindObjectsOfType<battlefield::Projectile>())
      engine::Object::Destroy(&shell->gameObject());
    if (turn < 2) {
      Vector3 line = (target.Center() - tank->Center()).Normalized();
      cpu->SetLastShot(target.Center() + line * misses[turn]);
    }
  }
  ASSERT_EQ(cpu->shots.size(), 3u);
  // The first shot missed by less, 10 against 30, but has already served as a reference, so the
  // second takes over.
  EXPECT_EQ(cpu->shots[2]->from, cpu->shots[1].get());
  EXPECT_GT(cpu->shots[1]->power, cpu->shots[0]->power);
  EXPECT_LT(cpu->shots[2]->power, cpu->shots[1]->power - 0.5f);
  EXPECT_GT(std::fabs(cpu->shots[2]->power - cpu->shots[0]->power), 0.5f);
}

TEST_F(CPUControllerTest, AMissInsideABiggerBlastSelectsTheStrongerShell) {
  Give("Items/Explosive Shell");
  Give("Items/High Explosive Shell");
  Tank& target = AddTank(other, {0, 50, 40});
  Frame();
  BeginTurn();
  Frame();
  ASSERT_NE(tank->GetWeapon(), nullptr);
  EXPECT_EQ(tank->GetWeapon()->itemName, "Basic Weapon") << "nothing learnt yet";

  struct Case {
    float miss;
    const char* weapon;
  };
  // Explosive Shell: radius 5.5, damage 100; High Explosive: 8 and 180.
  for (Case c : {Case{7, "High Explosive Shell"}, Case{5, "High Explosive Shell"}, Case{12, "Basic Weapon"}}) {
    // A miss of 7 lies within the radius of 8 but not 5.5. A miss of 5 lies within both, and 180
    // damage beats 100. A miss of 12 is outside both, which leaves the basic weapon.
    cpu->lastShot = target.Center() + Vector3{c.miss, 0, 0};
    // Sends the CPU back to the step where it chooses, so one frame is enough to see the new
    // choice without another turn.
    cpu->step = CPUController::PREPARE;
    Frame();
    ASSERT_NE(tank->GetWeapon(), nullptr);
    EXPECT_EQ(tank->GetWeapon()->itemName, c.weapon) << c.miss;
  }
}

TEST_F(CPUControllerTest, WithItsBarrelInAWallItHoldsFireUntilTheMuzzleIsClear) {
  AddTank(other, {0, 50, 40});
  Frame();
  // A wall across the barrel's way, so near that raising the barrel to the top keeps the
  // muzzle in it: only turning the turret frees it.
  Vector3 pivot = tank->cannon->Position(), muzzle = tank->projectileStart->Position();
  Vector3 along = engine::ProjectOnPlane(muzzle - pivot, Vector3::Up());
  // How far forward the muzzle still reaches with the barrel at its highest angle. Like the wall's
  // face below, it is measured from the cannon's pivot along the flat forward direction.
  float reachAtTop = along.Magnitude() * std::cos(tank->maxAngle * engine::DEG_TO_RAD);
  // Halfway between the tank's centre and that reach. With the centre at -1 and the reach at 2,
  // the face would be at 0.5: in front of the centre, yet still short of the raised muzzle.
  float face = (Vector3::Dot(tank->Center() - pivot, along.Normalized()) + reachAtTop) / 2;
  ASSERT_GT(reachAtTop, face) << "the muzzle reaches past the tank's centre";
  Vector3 forward = along.Normalized();
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  // The box is 20 deep, so its centre goes 10 beyond the face to put the near side exactly there.
  wall->transform().SetPosition(pivot + forward * (face + 10));
  wall->transform().SetRotation(engine::LookRotation(forward));
  wall->AddComponent<engine::BoxCollider>().size = {40, 40, 20};
  Frame();
  // Looks just at the distance along the starting forward direction. That is enough because the
  // box is far wider and higher than the barrel can reach.
  auto inWall = [&] { return Vector3::Dot(tank->projectileStart->Position() - pivot, forward) > face; };
  ASSERT_TRUE(inWall());

  BeginTurn();
  bool held = false;
  int before = owner->Shots();
  for (double end = engine::Time::time + 60; engine::Time::time < end && owner->Shots() == before;) {
    // Read before the frame, since the frame may move the CPU to another step. Once true it stays
    // true.
    held = held || (cpu->step == CPUController::FIRE && inWall());
    // Also taken before the frame, because the shot leaves during it and the muzzle may have moved
    // by the time the count is checked.
    bool blocked = inWall();
    Frame();
    if (owner->Shots() > before) {
      EXPECT_FALSE(blocked) << "fired with the muzzle in the wall";
    }
  }
  // Without this the test would also pass if the turret happened to swing clear before the CPU was
  // ready to fire.
  EXPECT_TRUE(held) << "it reached the moment to fire with the muzzle in the wall";
  EXPECT_GT(owner->Shots(), before) << "and fired once the muzzle came clear";
  EXPECT_TRUE(tank->AimMaxedOut()) << "the barrel went up first";
}

TEST_F(CPUControllerTest, TheEndOfTheRoundRemovesIt) {
  sequencer->state = foundation::Enums::GameState::EndGame;
  // Two frames, so the controller can notice the state and its removal can take effect before the
  // check.
  Frame();
  Frame();
  EXPECT_EQ(tank->GetComponent<CPUController>(), nullptr);
}

}  // namespace
}  // namespace match
