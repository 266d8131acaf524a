#pragma once
// The eye the scene is drawn from, and the projection math that the HUD, the touch controls
// and the tests use with or without a window. Screen points have their origin at the bottom
// left, y up, in the units of engine::Screen.
#include <array>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/registered.h"

namespace engine {

// A perspective projection from a pose, on a screen of a given size.
struct CameraProjection {
  Vector3 position;
  Quaternion rotation;
  // Vertical, in degrees.
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float screenWidth = 1280;
  float screenHeight = 720;

  float Aspect() const { return screenHeight > 0 ? screenWidth / screenHeight : 1.0f; }
  Matrix4x4 ViewMatrix() const;
  Matrix4x4 ProjectionMatrix() const;

  // x and y in screen points; z is the distance in front of the camera along its forward
  // axis, negative for points behind it (whose x and y are then meaningless).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // Like WorldToScreenPoint with x and y as fractions 0..1 of the screen.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  // From the near plane through the screen point, direction normalised.
  Ray ScreenPointToRay(Vector2 screen) const;

  // Left, right, bottom, top, near, far; normals point into the frustum.
  std::array<Plane, 6> FrustumPlanes() const;
  static bool Inside(const std::array<Plane, 6>& planes, Vector3 point);
  // False only when the box is wholly outside one plane (conservative at the corners).
  static bool Intersects(const std::array<Plane, 6>& planes, const Bounds& bounds);
};

class Camera : public Behaviour, public Registered<Camera> {
 public:
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  // What shows where nothing is drawn; a sky mesh normally covers it.
  Color backgroundColor{0.45f, 0.62f, 0.85f, 1};
  // Distance fog towards fogColor; 0 turns it off.
  float fogDensity = 0;
  Color fogColor{0.7f, 0.8f, 0.9f, 1};
  // Among several cameras the highest depth is drawn last, on top.
  int depth = 0;

  // The enabled camera tagged "MainCamera", else the first enabled one; null when none.
  static Camera* Main();

  // The projection from this camera's transform now, on the current screen.
  CameraProjection Projection() const;
  Vector3 WorldToScreenPoint(Vector3 world) const { return Projection().WorldToScreenPoint(world); }
  Vector3 WorldToViewportPoint(Vector3 world) const { return Projection().WorldToViewportPoint(world); }
  Ray ScreenPointToRay(Vector2 screen) const { return Projection().ScreenPointToRay(screen); }
  std::array<Plane, 6> FrustumPlanes() const { return Projection().FrustumPlanes(); }
  bool IsVisible(Vector3 world) const;
  bool IsVisible(const Bounds& world) const;
};

}  // namespace engine
