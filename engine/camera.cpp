/*
 * Turns a camera pose and screen size into matrices, screen points, rays and frustum planes, and
 * picks the scene's main camera. The camera component builds a fresh projection for each question,
 * so the answers follow its transform and the screen at that moment. Visibility tests get the six
 * planes first and then check a point or box against them.
 */
#include "engine/camera.h"

#include <algorithm>

#include "engine/screen.h"

namespace engine {
namespace {

// Dividing all four numbers by the normal's length keeps the same plane but makes its distances
// true ones: (0, 0, 2, 4) becomes normal (0, 0, 1) with distance 2.
Plane Normalized(float a, float b, float c, float d) {
  float length = std::sqrt(a * a + b * b + c * c);
  if (length < 1e-12f) return {};
  return {{a / length, b / length, c / length}, d / length};
}

}  // namespace

Matrix4x4 CameraProjection::ViewMatrix() const { return Matrix4x4::View(position, rotation); }

Matrix4x4 CameraProjection::ProjectionMatrix() const {
  return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vector3 CameraProjection::WorldToViewportPoint(Vector3 world) const {
  Vector3 view = rotation.Inverse() * (world - position);
  float tanHalf = std::tan(fieldOfView * DEG_TO_RAD * 0.5f);
  // Keep points on the camera plane finite; they are off screen anyway.
  float depth = std::fabs(view.z) < 1e-6f ? 1e-6f : view.z;
  float x = view.x / (depth * tanHalf * Aspect());
  float y = view.y / (depth * tanHalf);
  // Maps -1..1 to 0..1. With a 90 degree view, aspect 1 and a view point (1, 0, 2), x is 0.5 and
  // the result 0.75. The depth returned is the real one, not the one adjusted for the division.
  return {(x + 1) * 0.5f, (y + 1) * 0.5f, view.z};
}

Vector3 CameraProjection::WorldToScreenPoint(Vector3 world) const {
  Vector3 viewport = WorldToViewportPoint(world);
  return {viewport.x * screenWidth, viewport.y * screenHeight, viewport.z};
}

Ray CameraProjection::ScreenPointToRay(Vector2 screen) const {
  float tanHalf = std::tan(fieldOfView * DEG_TO_RAD * 0.5f);
  float x = (screenWidth > 0 ? screen.x / screenWidth : 0.5f) * 2 - 1;
  float y = (screenHeight > 0 ? screen.y / screenHeight : 0.5f) * 2 - 1;
  Vector3 local{x * tanHalf * Aspect(), y * tanHalf, 1};
  Vector3 direction = (rotation * local).Normalized();
  // The local vector has z = 1, so scaling it by the near distance lands exactly on the near
  // plane. The normalised direction would fall short of it away from the screen centre.
  return {position + rotation * (local * nearClipPlane), direction};
}

std::array<Plane, 6> CameraProjection::FrustumPlanes() const {
  // Gribb and Hartmann: each plane is the last row of view-projection plus or minus another.
  Matrix4x4 m = ProjectionMatrix() * ViewMatrix();
  auto row = [&](int r) { return Vector4{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
  Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto plus = [](Vector4 a, Vector4 b) { return Normalized(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); };
  auto minus = [](Vector4 a, Vector4 b) { return Normalized(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); };
  // Follows from -w <= x, y, z <= w in clip space, so the near plane relies on depth starting at
  // -w, not 0.
  return {plus(r3, r0), minus(r3, r0), plus(r3, r1), minus(r3, r1), plus(r3, r2), minus(r3, r2)};
}

bool CameraProjection::Inside(const std::array<Plane, 6>& planes, Vector3 point) {
  return std::all_of(planes.begin(), planes.end(), [&](const Plane& p) { return p.GetDistanceToPoint(point) >= 0; });
}

bool CameraProjection::Intersects(const std::array<Plane, 6>& planes, const Bounds& bounds) {
  for (const Plane& p : planes) {
    // The corner furthest along the plane's normal.
    Vector3 corner{bounds.center.x + (p.normal.x >= 0 ? bounds.extents.x : -bounds.extents.x),
                   bounds.center.y + (p.normal.y >= 0 ? bounds.extents.y : -bounds.extents.y),
                   bounds.center.z + (p.normal.z >= 0 ? bounds.extents.z : -bounds.extents.z)};
    // If even this corner is behind the plane, the whole box is. For a plane through the origin
    // facing +x, a box at x = -3 with extent 1 reaches -2 and is rejected; with extent 4 it
    // reaches 1 and passes.
    if (p.GetDistanceToPoint(corner) < 0) return false;
  }
  return true;
}

Camera* Camera::Main() {
  Camera* first = nullptr;
  for (Camera* camera : All()) {
    if (!camera->IsActiveAndEnabled() || camera->IsDestroying()) continue;
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
    // Only a fallback: the walk goes on, as a tagged camera may come later.
    if (!first) first = camera;
  }
  return first;
}

CameraProjection Camera::Projection() const {
  const Transform& t = transform();
  return {t.Position(), t.Rotation(), fieldOfView, nearClipPlane, farClipPlane,
          static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

bool Camera::IsVisible(Vector3 world) const { return CameraProjection::Inside(FrustumPlanes(), world); }

bool Camera::IsVisible(const Bounds& world) const { return CameraProjection::Intersects(FrustumPlanes(), world); }

}  // namespace engine
