/*
 * Ages the trail's points each frame, drops expired ones from the front and records the object's
 * new position at the back.
 */
#include "engine/trail.h"

namespace engine {

Color TrailRenderer::ColorAt(float fraction) const {
  return {Lerp(startColor.r, endColor.r, fraction), Lerp(startColor.g, endColor.g, fraction),
          Lerp(startColor.b, endColor.b, fraction), Lerp(startColor.a, endColor.a, fraction)};
}

void TrailRenderer::LateUpdate(float deltaTime) {
  for (Point& point : points_) point.age += deltaTime;
  while (!points_.empty() && points_.front().age > time) points_.pop_front();
  // Placed after the ageing, so a trail that stops emitting still fades out.
  if (!emitting) return;
  Vector3 here = transform().Position();
  if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, 0});
}

}  // namespace engine
