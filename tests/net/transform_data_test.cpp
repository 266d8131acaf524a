/*
 * Checks that a pose survives the trip between a game object and TransformData in both directions.
 * Constructing TransformData from an object captures position, Euler angles and scale;
 * Serializer::UpdateTransform writes them back. The engine fixture hosts the objects that the
 * tests create.
 */
#include "net/transform_data.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "net/serializer.h"
#include "tests/engine/engine_fixture.h"

namespace net {
namespace {

using TransformDataTest = engine::testing::EngineTest;

// Compares x, y and z with indices 0, 1 and 2. The tolerance is needed because angles and
// positions may pick up float rounding on the way.
void ExpectNear(const std::array<float, 3>& actual, engine::Vector3 expected) {
  EXPECT_NEAR(actual[0], expected.x, 1e-4f);
  EXPECT_NEAR(actual[1], expected.y, 1e-4f);
  EXPECT_NEAR(actual[2], expected.z, 1e-4f);
}

TEST_F(TransformDataTest, TakesTheLocalPoseUnderAParentAndTheWorldPoseOtherwise) {
  engine::GameObject* parent = engine::GameObject::Create("parent");
  parent->transform().localPosition = {10, 0, 0};
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  parent->transform().localScale = {3, 3, 3};
  // The child's pose is set after it is attached, so attaching cannot alter it. The parent's scale
  // of 3 alone moves its y from 2 to 6 in the world, which keeps the two poses clearly apart.
  engine::GameObject* child = engine::GameObject::Create("child");
  child->transform().SetParent(&parent->transform(), false);
  child->transform().localPosition = {1, 2, 3};
  child->transform().SetLocalEulerAngles({0, 30, 0});
  child->transform().localScale = {2, 2, 2};

  TransformData local(*child);
  ExpectNear(local.position, {1, 2, 3});
  ExpectNear(local.rotation, {0, 30, 0});
  ExpectNear(local.scale, {2, 2, 2});

  // The child's world pose differs, so taking it would show here.
  ASSERT_GT(engine::Vector3::Distance(child->transform().Position(), {1, 2, 3}), 1.0f);

  // Without a parent, the local pose set above is also the world pose, so the same numbers are
  // expected.
  TransformData root(*parent);
  ExpectNear(root.position, {10, 0, 0});
  ExpectNear(root.rotation, {0, 90, 0});
  ExpectNear(root.scale, {3, 3, 3});
}

TEST_F(TransformDataTest, UpdateTransformSetsTheLocalPose) {
  TransformData data;
  data.position = {4, 5, 6};
  data.rotation = {10, 20, 0};
  data.scale = {1, 2, 1};
  engine::GameObject* object = engine::GameObject::Create("target");
  Serializer::UpdateTransform(*object, data);
  ExpectNear(TransformData(*object).position, {4, 5, 6});
  ExpectNear(TransformData(*object).rotation, {10, 20, 0});
  ExpectNear(TransformData(*object).scale, {1, 2, 1});
}

}  // namespace
}  // namespace net
