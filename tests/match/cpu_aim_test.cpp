// The CPU opponent's arithmetic: the reference shot, the turn, the elevation, the power
// correction, the weapon choice and the swinging turret.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "match/cpu/cpu_aim.h"

namespace match {
namespace {

using engine::Vector3;
using WeaponType = CPUAim::WeaponType;

constexpr Vector3 OWN{0, 0, 0};
constexpr Vector3 TARGET{0, 0, 100};
constexpr Vector3 UP{0, 1, 0};

ShotData& Add(CPUAim::Shots& shots, Vector3 hit, ShotData* from = nullptr, float factor = 0.5f) {
  auto shot = std::make_unique<ShotData>();
  shot->hit = hit;
  shot->direction = {0, 0, 1};
  shot->from = from;
  shot->directionFactor = factor;
  shots.push_back(std::move(shot));
  return *shots.back();
}

TEST(CPUAimBestShot, TheClosestShotIsTheReferenceOnlyOnceThereAreTwo) {
  CPUAim::Shots shots;
  Add(shots, {30, 0, 100});
  CPUAim::Reference none = CPUAim::FindBestShot(shots, TARGET, OWN, UP, 0.9f);
  EXPECT_EQ(none.shot, nullptr);
  EXPECT_EQ(none.nextDirectionFactor, CPUAim::DEFAULT_DIRECTION_FACTOR);

  ShotData& tie = Add(shots, {-30, 0, 100});
  EXPECT_EQ(CPUAim::FindBestShot(shots, TARGET, OWN, UP, 0.9f).shot, shots[0].get()) << "ties go to the older";
  tie.hit = {0, 0, 110};
  EXPECT_EQ(CPUAim::FindBestShot(shots, TARGET, OWN, UP, 0.9f).shot, &tie);
}

TEST(CPUAimBestShot, TheDirectionFactorGrowsWhenACorrectionGainedLittle) {
  struct Case {
    const char* what;
    Vector3 secondHit;
    float secondFactor;
    float expected;
  };
  // The first shot missed by 40 to the right; the second was corrected from it.
  const Case cases[] = {
      {"halved the miss", {20, 0, 100}, 0.5f, 0.9f},
      {"kept 80 % of the miss", {32, 0, 100}, 0.5f, 0.75f},
      {"kept it with a large share already", {38, 0, 100}, 1.2f, CPUAim::MAX_DIRECTION_FACTOR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CPUAim::Shots shots;
    ShotData& first = Add(shots, {40, 0, 100});
    first.references = 1;
    Add(shots, c.secondHit, &first, c.secondFactor);
    EXPECT_FLOAT_EQ(CPUAim::FindBestShot(shots, TARGET, OWN, UP, 0.9f).nextDirectionFactor, c.expected);
  }
}

TEST(CPUAimBestShot, AShotServesOnceThenTheClosestOfTheRestTakesOver) {
  // The world is deterministic: the same correction from the same shot would land where the
  // last one did, for ever.
  CPUAim::Shots shots;
  ShotData& best = Add(shots, {3, 0, 100});
  ShotData& second = Add(shots, {10, 0, 100});
  ShotData& newest = Add(shots, {25, 0, 100}, &best);
  EXPECT_EQ(CPUAim::FindBestShot(shots, TARGET, OWN, UP, 0.9f).shot, &best);
  best.references = 1;
  EXPECT_EQ(CPUAim::FindBestShot(shots, TARGET, OWN, UP, 0.9f).shot, &second);
  second.references = 1;
  EXPECT_EQ(CPUAim::FindBestShot(shots, TARGET, OWN, UP, 0.9f).shot, &newest);
}

TEST(CPUAimBestShot, ShotsFiredBeforeTheTankWasPushedOrTippedDoNotCount) {
  struct Case {
    const char* what;
    Vector3 origin, originUp;
    bool counts;
  };
  const Case cases[] = {
      {"same place", {0.5f, 0, 0}, UP, true},
      {"pushed aside", {2, 0, 0}, UP, false},
      {"dropped into a crater", {0, -1.5f, 0}, UP, false},
      {"tipped over", {0, 0, 0}, Vector3{0.2f, 1, 0}.Normalized(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CPUAim::Shots shots;
    ShotData& close = Add(shots, {2, 0, 100});
    close.origin = c.origin;
    close.originUp = c.originUp;
    ShotData& wide = Add(shots, {20, 0, 100});
    Add(shots, {30, 0, 100});
    EXPECT_EQ(CPUAim::FindBestShot(shots, TARGET, OWN, UP, 0.9f).shot, c.counts ? &close : &wide);
  }
  // With only one shot from here there is nothing to compare.
  CPUAim::Shots shots;
  Add(shots, {2, 0, 100}).origin = {5, 0, 0};
  Add(shots, {20, 0, 100}).origin = {5, 0, 0};
  Add(shots, {30, 0, 100});
  EXPECT_EQ(CPUAim::FindBestShot(shots, TARGET, OWN, UP, 0.9f).shot, nullptr);
}

TEST(CPUAimBestShot, AFirstShotThatCurvedAwayIsCorrectedInFull) {
  struct Case {
    Vector3 hit;
    float expected;
  };
  // Both aimed straight along z; one landed 5 degrees off that line, one 30 degrees.
  for (Case c : {Case{{8.7f, 3, 99.6f}, 0.5f}, Case{{50, -2, 86.6f}, 1.0f}}) {
    CPUAim::Shots shots;
    Add(shots, c.hit);
    Add(shots, {0, 0, 300});
    EXPECT_FLOAT_EQ(CPUAim::FindBestShot(shots, TARGET, OWN, UP, 0.9f).nextDirectionFactor, c.expected);
  }
}

TEST(CPUAimTurn, AMissOnOneSideAimsTheShareOfItOnTheOther) {
  // Before any shot: straight at the target, flattened onto the tank's plane.
  Vector3 straight = CPUAim::TurnDirection({0, 20, 100}, std::nullopt, 0.5f);
  EXPECT_EQ(straight, Vector3(0, 0, 100));
  // Aimed straight, 40 right of the target (and below it: height does not count) with 0.5:
  // 20 left.
  Vector3 corrected =
      CPUAim::TurnDirection({0, 0, 100}, CPUAim::Correction{{0, 0, 1}, {40, -6, 0}}, 0.5f);
  EXPECT_NEAR(corrected.x, -20, 1e-4f);
  EXPECT_NEAR(corrected.z, 100, 1e-4f);
}

TEST(CPUAimTurn, TheShiftIsTakenFromWhereTheCorrectedShotWasAimed) {
  // Aimed 20 left of the target (wind carried it), it still came down 10 right: the next
  // shot goes farther left than that, not back towards the target.
  Vector3 aimedLeft = Vector3{-20, 0, 100}.Normalized();
  Vector3 corrected =
      CPUAim::TurnDirection({0, 0, 100}, CPUAim::Correction{aimedLeft, {10, 0, 0}}, 1.0f);
  Vector3 expected = aimedLeft * 100 - Vector3{10, 0, 0};
  EXPECT_NEAR(engine::AngleBetween(corrected, expected), 0, 1e-3f);
  EXPECT_LT(corrected.x / corrected.z, -0.2f);
}

TEST(CPUAimElevation, FirstShotsClimbMoreWhenTheTargetIsHidden) {
  struct Case {
    bool first, visible, cover;
    float expected;
  };
  const float offset = 0.1f, lastAngle = 0.08f;
  const Case cases[] = {
      {true, true, false, 0.26f + offset},
      {true, false, true, 0.56f + offset},
      {false, true, false, 0.26f + offset},
      {false, false, false, 0.56f + offset},
      {false, true, true, lastAngle + 0.04f + 0.26f + offset},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(CPUAim::Elevation(c.first, c.visible, c.cover, lastAngle, offset), c.expected);
  }
  // Offsets piled up against an obstacle still aim above the target, never round below it.
  EXPECT_FLOAT_EQ(CPUAim::Elevation(true, false, false, 0, 13), CPUAim::MAX_ELEVATION);
  Vector3 aim = CPUAim::AimPoint({0, 0, 100}, {0, 0, 1}, 0.56f);
  EXPECT_NEAR(std::atan2(aim.y, aim.z), 0.56f, 1e-5f);
  // A level barrel under that aim point must rise; one above it must fall.
  EXPECT_NEAR(CPUAim::ElevationError({0, 0, 1}, aim, UP), 0.56f * engine::RAD_TO_DEG, 1e-3f);
  EXPECT_LT(CPUAim::ElevationError({0, 1, 0.2f}, aim, UP), 0);
  // With the turret corrected 30 degrees off the target line the aim point swings with it,
  // at the same height: a barrel along the turret still rises by the elevation alone.
  Vector3 turned{0.5f, 0, 0.866f};
  Vector3 swung = CPUAim::AimPoint({0, 10, 100}, turned, 0.3f);
  EXPECT_NEAR(swung.y, 10 + std::sqrt(10100.0f) * std::tan(0.3f), 1e-3f);
  EXPECT_NEAR(swung.x / swung.z, turned.x / turned.z, 1e-5f);
  EXPECT_NEAR(engine::AngleBetween(engine::ProjectOnPlane(swung, UP), turned), 0, 1e-3f);
}

TEST(CPUAimTilted, TheAimPointRisesAlongTheWorldsVerticalAndTheTurretTurnsInTheTanksPlane) {
  // A tank tilted 15 degrees to its right, the target straight ahead and level.
  Vector3 tilted = engine::Quaternion::AngleAxis(-15, {0, 0, 1}) * UP;
  Vector3 aim = CPUAim::AimPoint({0, 0, 100}, {0, 0, 1}, 0.4f);
  EXPECT_NEAR(aim.x, 0, 1e-4f) << "no lean to the side of the tilt";
  EXPECT_NEAR(aim.y, 100 * std::tan(0.4f), 1e-3f);
  // A barrel swung about the tilted up axis until it turns no more points at the aim point
  // once raised in its own plane.
  Vector3 barrel{0, 0, 1};
  for (int i = 0; i < 400 && std::fabs(CPUAim::TurnError(barrel, aim, tilted)) > 0.01f; ++i)
    barrel = engine::Quaternion::AngleAxis(CPUAim::TurnError(barrel, aim, tilted), tilted) * barrel;
  float rise = CPUAim::ElevationError(barrel, aim, tilted);
  Vector3 side = Vector3::Cross(aim, tilted).Normalized();
  Vector3 raised = engine::Quaternion::AngleAxis(rise, side) * barrel;
  EXPECT_NEAR(engine::AngleBetween(raised, aim), 0, 0.05f);
}

TEST(CPUAimHard, TheLaunchLandsOnTheTargetUnderGravityAndWind) {
  const Vector3 gravity{0, -9.81f, 0};
  struct Case {
    Vector3 from, to, wind;
    float arc;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 100}, {}, 1},
      {{0, 10, 0}, {60, -5, 80}, {4, 0, -3}, 1.2f},
      {{0, 0, 0}, {-30, 25, 20}, {0, 0, 8}, 2.1f},
  };
  for (const Case& c : cases) {
    Vector3 acceleration = gravity + c.wind;
    Vector3 launch = CPUAim::Launch(c.from, c.to, acceleration, c.arc);
    float seconds = CPUAim::SlowestFlight(c.from, c.to, acceleration) * c.arc;
    EXPECT_LT(Vector3::Distance(CPUAim::Flight(c.from, launch, acceleration, seconds), c.to), 1e-2f);
  }
  // The slowest arc is the slowest: a flatter or higher one needs more power.
  Vector3 slowest = CPUAim::Launch({}, {0, 0, 100}, gravity, 1);
  EXPECT_NEAR(slowest.Magnitude(), std::sqrt(9.81f * 100), 0.05f);
  EXPECT_GT(CPUAim::Launch({}, {0, 0, 100}, gravity, 1.3f).Magnitude(), slowest.Magnitude());
  EXPECT_GT(CPUAim::Launch({}, {0, 0, 100}, gravity, 0.8f).Magnitude(), slowest.Magnitude());
}

TEST(CPUAimHard, TheNextAimPointMovesBackByTheMissByLessEachTimeTheShotServes) {
  ShotData shot;
  shot.aimedAt = {0, 2, 100};
  shot.hit = {6, -1, 108};
  EXPECT_EQ(CPUAim::HardAimPoint(TARGET, nullptr), TARGET);
  Vector3 next = CPUAim::HardAimPoint(TARGET, &shot);
  EXPECT_NEAR(Vector3::Distance(next, {-6, 2, 92}), 0, 1e-4f);
  shot.references = 1;
  EXPECT_NEAR(Vector3::Distance(CPUAim::HardAimPoint(TARGET, &shot), {-3, 2, 96}), 0, 1e-4f);
}

TEST(CPUAimEasy, TheAimErrorShrinksSlowly) {
  EXPECT_FLOAT_EQ(CPUAim::EasyErrorShare(0), 1);
  for (int shot = 1; shot < 12; ++shot) {
    EXPECT_LT(CPUAim::EasyErrorShare(shot), CPUAim::EasyErrorShare(shot - 1));
    EXPECT_GT(CPUAim::EasyErrorShare(shot), CPUAim::EasyErrorShare(shot - 1) * 0.7f);
  }
}

TEST(CPUAimPower, TheReferencePowerIsCorrectedByPowerOverTwiceTheRangePerUnitOfError) {
  struct Case {
    const char* what;
    float lastPower, hitDistance, targetDistance, limit;
    bool climbing;
    float expected;
  };
  const Case cases[] = {
      {"within a unit: repeat", 40, 100.8f, 100, 100, false, 40},
      {"20 long", 40, 120, 100, 100, false, 40 - 20 * 40 / 240.0f},
      {"100 long", 40, 200, 100, 100, false, 30},
      {"long but above the limit", 40, 104, 100, 30, false, 24},
      {"20 short", 40, 80, 100, 100, false, 45},
      {"stopped close by: held to half the range", 40, 10, 100, 100, false, 40 + 90 * 40 / 100.0f},
      {"short above the limit", 40, 60, 100, 45, false, 36},
      {"short off cover while climbing", 40, 60, 100, 100, true, 40},
      {"long off cover while climbing", 40, 120, 100, 100, true, 40 - 20 * 40 / 240.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CPUAim::PowerCase power{c.lastPower, c.hitDistance, c.targetDistance, c.limit, c.climbing};
    EXPECT_FLOAT_EQ(CPUAim::CalculatePower(power), c.expected);
  }
  // Range growing with the square of the power, corrections settle on the power that
  // reaches the target from either side, near as far.
  for (float target : {40.0f, 190.0f}) {
    for (float power : {20.0f, 60.0f}) {
      float range = power * power / 9.81f;
      for (int shot = 0; shot < 6; ++shot) {
        power = CPUAim::CalculatePower({power, range, target, 100, false});
        range = power * power / 9.81f;
      }
      EXPECT_NEAR(range, target, 1) << target << " from " << power;
    }
  }
}

TEST(CPUAimPower, OnlyShotsThatLeftTheFieldAimedTheSameWayLimitThePower) {
  CPUAim::Shots shots;
  auto add = [&shots](float power, bool out, float angle, Vector3 direction) {
    ShotData& shot = Add(shots, {});
    shot.power = power;
    shot.outOfBounds = out;
    shot.angle = angle;
    shot.direction = direction;
  };
  add(30, false, 20, {0, 0, 1});    // came down on the field
  add(50, true, 25, {0, 0, 1});     // another elevation
  add(55, true, 20, {1, 0, 1});     // another direction
  add(70, true, 20.5f, {0, 0, 1});  // counts
  add(60, true, 19.5f, {0.01f, 0, 1});  // counts, and is lower
  EXPECT_FLOAT_EQ(CPUAim::PowerLimit(shots, 20, {0, 0, 1}, 90), 60);
  EXPECT_FLOAT_EQ(CPUAim::PowerLimit(shots, 40, {0, 0, 1}, 90), 90);
}

TEST(CPUAimWeapon, ABiggerBlastReplacesTheBasicWeaponOnlyIfItDoesMoreDamage) {
  // In inventory order: what comes later weighs against what was chosen before.
  const std::vector<CPUAim::WeaponOption> options = {
      {"Airstrike", 0, 0, WeaponType::Airstrike},
      {"Small", 6, 40, WeaponType::Standard},
      {"Basic Weapon", 4, 60, WeaponType::Standard},
      {"Explosive", 5.5f, 100, WeaponType::Standard},
      {"Heavy", 8, 180, WeaponType::Standard},
  };
  struct Case {
    std::optional<float> miss;
    const char* expected;
  };
  const Case cases[] = {
      {std::nullopt, "Basic Weapon"},  // nothing learnt yet
      {3, "Heavy"},                    // every blast covers it: the most damage
      {7, "Heavy"},                    // only Heavy covers it
      {20, "Airstrike"},               // no blast covers it, under 25
      {30, "Basic Weapon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.miss ? *c.miss : -1);
    int choice = CPUAim::ChooseWeapon(options, c.miss);
    ASSERT_GE(choice, 0);
    EXPECT_EQ(options[choice].name, c.expected);
  }
  // Blasts that cover the miss but do less damage leave the basic weapon.
  const std::vector<CPUAim::WeaponOption> weaker = {options[1], options[2]};
  EXPECT_EQ(weaker[CPUAim::ChooseWeapon(weaker, 5)].name, "Basic Weapon");
  EXPECT_EQ(CPUAim::ChooseWeapon({}, 5), -1);
}

TEST(CPUAimTurn, ATurretSteppingOverItsDirectionIsSwinging) {
  struct Case {
    std::array<float, 4> ring;
    int next;
    bool swinging;
  };
  const Case cases[] = {
      {{1.2f, -1.1f, 1.3f, -1.2f}, 0, true},
      {{-1.1f, 1.3f, -1.2f, 1.2f}, 2, true},
      {{5, 4.25f, 3.5f, 2.75f}, 0, false},     // closing in from one side
      {{1.2f, -1.1f, 0, 0}, 2, false},         // too few angles yet
      {{1.2f, -1.1f, -1.3f, 1.2f}, 0, false},  // two in a row on one side
  };
  for (const Case& c : cases) EXPECT_EQ(CPUAim::SwingingBackAndForth(c.ring, c.next), c.swinging);
}

}  // namespace
}  // namespace match
