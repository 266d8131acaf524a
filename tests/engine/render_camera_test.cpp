#include <gtest/gtest.h>

#include "engine/camera.h"

namespace engine {
namespace {

constexpr float EPS = 1e-3f;

// 16:9, 90° vertical field of view: at distance d the screen's top edge is d above the axis.
CameraProjection Wide(Vector3 position = {}, Quaternion rotation = {}) {
  CameraProjection p;
  p.position = position;
  p.rotation = rotation;
  p.fieldOfView = 90;
  p.nearClipPlane = 0.5f;
  p.farClipPlane = 100;
  p.screenWidth = 1600;
  p.screenHeight = 900;
  return p;
}

TEST(CameraProjection, ScreenPointsHaveTheirOriginBottomLeftAndDepthAlongForward) {
  CameraProjection p = Wide();
  struct Case {
    Vector3 world;
    Vector3 screen;
  } cases[] = {
      {{0, 0, 10}, {800, 450, 10}},
      {{0, 10, 10}, {800, 900, 10}},       // top edge
      {{0, -10, 10}, {800, 0, 10}},        // bottom edge
      {{160.0f / 9, 0, 10}, {1600, 450, 10}},  // right edge: aspect times the height
      {{-5, 2.5f, 5}, {800 - 5 / (5 * 16.0f / 9) * 800, 450 + 0.5f * 450, 5}},
  };
  for (const Case& c : cases) {
    Vector3 s = p.WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 0.05f) << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_NEAR(s.y, c.screen.y, 0.05f) << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_NEAR(s.z, c.screen.z, EPS);
  }
  EXPECT_LT(p.WorldToScreenPoint({0, 0, -3}).z, 0) << "behind the camera";
}

TEST(CameraProjection, FollowsTheCameraPose) {
  // Turned 90° to the right and raised: world +x is now straight ahead.
  CameraProjection p = Wide({0, 5, 0}, Quaternion::Euler(0, 90, 0));
  Vector3 s = p.WorldToScreenPoint({20, 5, 0});
  EXPECT_NEAR(s.x, 800, 0.05f);
  EXPECT_NEAR(s.y, 450, 0.05f);
  EXPECT_NEAR(s.z, 20, EPS);
  // What was ahead (+z) is now on the left.
  EXPECT_LT(p.WorldToScreenPoint({10, 5, 5}).x, 800);
}

TEST(CameraProjection, RayThroughAProjectedPointPassesThroughIt) {
  CameraProjection p = Wide({3, 8, -12}, Quaternion::Euler(25, -30, 0));
  for (Vector3 world : {Vector3{0, 0, 0}, Vector3{-6, 2, 4}, Vector3{10, -3, 30}}) {
    Vector3 s = p.WorldToScreenPoint(world);
    ASSERT_GT(s.z, 0);
    Ray ray = p.ScreenPointToRay({s.x, s.y});
    EXPECT_NEAR(ray.direction.Magnitude(), 1, EPS);
    // The ray starts on the near plane.
    EXPECT_NEAR(Vector3::Dot(ray.origin - p.position, p.rotation * Vector3::Forward()), p.nearClipPlane, EPS);
    Vector3 toPoint = world - ray.origin;
    float along = Vector3::Dot(toPoint, ray.direction);
    EXPECT_LT((ray.GetPoint(along) - world).Magnitude(), 1e-2f);
  }
}

TEST(CameraProjection, FrustumKeepsWhatTheScreenShows) {
  CameraProjection p = Wide({0, 0, 0}, Quaternion::Euler(0, 180, 0));  // looking down -z
  auto planes = p.FrustumPlanes();
  struct Case {
    Vector3 point;
    bool inside;
  } points[] = {
      {{0, 0, -10}, true},  {{0, 0, 10}, false},    // behind
      {{0, 0, -0.2f}, false},                       // nearer than the near plane
      {{0, 0, -120}, false},                        // beyond the far plane
      {{0, 9.5f, -10}, true}, {{0, 10.5f, -10}, false},
      {{17, 0, -10}, true},   {{-18.5f, 0, -10}, false},
  };
  for (const Case& c : points)
    EXPECT_EQ(CameraProjection::Inside(planes, c.point), c.inside) << c.point.x << "," << c.point.y << "," << c.point.z;

  // A box straddling the edge counts as seen; one wholly past it does not.
  EXPECT_TRUE(CameraProjection::Intersects(planes, Bounds({0, 11, -10}, {4, 4, 4})));
  EXPECT_FALSE(CameraProjection::Intersects(planes, Bounds({0, 15, -10}, {4, 4, 4})));
  EXPECT_FALSE(CameraProjection::Intersects(planes, Bounds({0, 0, 10}, {4, 4, 4})));
}

}  // namespace
}  // namespace engine
