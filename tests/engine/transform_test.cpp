/*
 * Checks how a child's pose combines with its parent's, what SetParent preserves, how names are
 * looked up, and the rotation helpers. The fixture's parent is moved, turned and scaled at once,
 * so applying these in the wrong order shows up in the numbers.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    parent = &GameObject::Create("parent")->transform();
    parent->localPosition = {10, 0, 0};
    parent->localRotation = Quaternion::Euler(0, 90, 0);
    parent->localScale = {2, 2, 2};
    child = &GameObject::Create("child")->transform();
  }
  Transform* parent = nullptr;
  Transform* child = nullptr;
};

TEST_F(TransformTest, ChildPoseComposesWithItsParent) {
  child->SetParent(parent, false);
  child->localPosition = {0, 0, 1};
  // Turned 90 degrees right, z becomes x; scaled by 2.
  ExpectNear(child->Position(), {12, 0, 0});
  ExpectNear(child->Forward(), {1, 0, 0});
  ExpectNear(child->LossyScale(), {2, 2, 2});
  Vector3 point{1, 2, 3};
  ExpectNear(child->InverseTransformPoint(child->TransformPoint(point)), point);
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
  child->localPosition = {10, 0, 5};
  // Keeping the world pose means new local values: the offset (0, 0, 5), turned back and halved,
  // becomes (-2.5, 0, 0), and the local scale becomes 0.5.
  child->SetParent(parent, true);
  ExpectNear(child->Position(), {10, 0, 5});
  ExpectNear(child->LossyScale(), {1, 1, 1});

  Transform* other = &GameObject::Create("other")->transform();
  other->localPosition = {0, 0, 1};
  other->SetParent(parent, false);
  ExpectNear(other->localPosition, {0, 0, 1});
  ExpectNear(other->Position(), {12, 0, 0});
}

TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
  child->SetParent(parent);
  // Would close a loop in which walking up the parents never ends. The call changes nothing, and
  // both links stay as they were.
  parent->SetParent(child);
  EXPECT_EQ(parent->Parent(), nullptr);
  EXPECT_EQ(child->Parent(), parent);
}

TEST_F(TransformTest, FindFollowsANamePath) {
  child->SetParent(parent);
  Transform* cannon = &GameObject::Create("cannon")->transform();
  cannon->SetParent(child);
  EXPECT_EQ(parent->Find("child/cannon"), cannon);
  // Find follows the path from direct children, so a grandchild's bare name gives null, while
  // FindDeep searches the lower levels too.
  EXPECT_EQ(parent->Find("cannon"), nullptr);
  EXPECT_EQ(parent->FindDeep("cannon"), cannon);
}

TEST(LookRotation, TurnsForwardOntoTheDirectionWithUpKeptUp) {
  for (Vector3 direction : {Vector3{1, 0, 0}, Vector3{0, 0, -1}, Vector3{1, 1, 1}, Vector3{0, -1, 0}}) {
    Quaternion rotation = LookRotation(direction);
    ExpectNear(rotation * Vector3::Forward(), direction.Normalized());
    // Looking straight down, forward is parallel to up and no turn can keep up pointing upwards,
    // so that direction skips the check.
    if (std::fabs(direction.Normalized().y) < 0.99f) {
      EXPECT_GT((rotation * Vector3::Up()).y, 0);
    }
  }
}

TEST(RotateTowards, StepsByAtMostTheGivenAngle) {
  Quaternion from = Quaternion::Identity(), to = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Angle(from, RotateTowards(from, to, 30)), 30, 1e-3);
  // The step of 120 is larger than the 90 degrees left, so the rotation stops at the target
  // instead of passing it.
  EXPECT_NEAR(Angle(to, RotateTowards(from, to, 120)), 0, 1e-3);
}

}  // namespace
}  // namespace engine
