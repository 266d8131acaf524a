#pragma once
// A ribbon left behind a moving object (a shell's smoke): it records where the object
// was over the last `time` seconds; the renderer draws it facing the camera.
#include <deque>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/registered.h"

namespace engine {

class TrailRenderer : public Behaviour, public Registered<TrailRenderer> {
 public:
  struct Point {
    Vector3 position;
    // Seconds since it was recorded.
    float age = 0;
  };

  // Seconds a point stays.
  float time = 1.0f;
  // Width and colour run from start at the object to end at the oldest point.
  float startWidth = 0.4f;
  float endWidth = 0.0f;
  Color startColor{1, 1, 1, 0.8f};
  Color endColor{1, 1, 1, 0};
  // A new point is recorded once the object has moved this far from the last one.
  float minVertexDistance = 0.1f;
  bool emitting = true;
  bool additive = false;

  // Oldest first.
  const std::deque<Point>& Points() const { return points_; }
  void Clear() { points_.clear(); }
  // Where along the trail a point is: 0 at the object, 1 at the end of its life.
  float Fraction(const Point& point) const { return time > 0 ? Clamp01(point.age / time) : 1.0f; }
  float WidthAt(float fraction) const { return Lerp(startWidth, endWidth, fraction); }
  Color ColorAt(float fraction) const;

  // After the object moved in Update.
  void LateUpdate(float deltaTime) override;

 private:
  std::deque<Point> points_;
};

}  // namespace engine
