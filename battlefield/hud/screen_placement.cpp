/*
 * Places boxes on the screen and converts between world and screen positions, without keeping any
 * state. PlaceLabel and ClearOf both build on Overlaps but answer a collision differently: the
 * first gives up, the second moves the box.
 */
#include "battlefield/hud/screen_placement.h"

#include <algorithm>
#include <limits>

namespace battlefield {

bool ScreenPlacement::Overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

engine::Rect ScreenPlacement::KeepInside(engine::Rect box, engine::Vector2 screen, float margin) {
  // The margin is applied last, so it wins when the box does not fit: at screen width 100, margin
  // 4 and box width 120, the inner limit is -24 and the result is 4.
  box.x = std::max(margin, std::min(box.x, screen.x - margin - box.width));
  box.y = std::max(margin, std::min(box.y, screen.y - margin - box.height));
  return box;
}

std::optional<engine::Rect> ScreenPlacement::PlaceLabel(engine::Vector2 anchor, engine::Vector2 extent,
                                                        engine::Vector2 screen,
                                                        const std::vector<engine::Rect>& keepClear, float margin) {
  // Moved inside first and tested afterwards, since the move itself can push the box onto a panel.
  engine::Rect box = KeepInside({anchor.x - extent.x / 2, anchor.y, extent.x, extent.y}, screen, margin);
  for (const engine::Rect& area : keepClear)
    if (Overlaps(box, area)) return std::nullopt;
  return box;
}

engine::Rect ScreenPlacement::ClearOf(engine::Rect box, const engine::Rect& obstacle, float screenHeight, float gap) {
  if (!Overlaps(box, obstacle)) return box;
  float above = obstacle.y + obstacle.height + gap;
  // With a screen height of 720, an obstacle from 600 to 680, a gap of 10 and a box 40 high, above
  // would end at 730, so the box goes down to 550. The lower place is not checked against the
  // bottom edge.
  box.y = above + box.height <= screenHeight ? above : obstacle.y - gap - box.height;
  return box;
}

std::optional<engine::Rect> ScreenPlacement::Project(const engine::CameraProjection& projection,
                                                     const engine::Bounds& bounds) {
  constexpr float UNBOUNDED = std::numeric_limits<float>::infinity();
  // Starts inside out, so the first corner replaces all four values.
  engine::Vector2 low{UNBOUNDED, UNBOUNDED}, high{-UNBOUNDED, -UNBOUNDED};
  engine::Vector3 lo = bounds.Min(), hi = bounds.Max();
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of `corner` pick the high or low side of each axis: 5 is binary 101, giving
    // hi.x, lo.y, hi.z.
    engine::Vector3 world{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
    engine::Vector3 point = projection.WorldToScreenPoint(world);
    if (point.z <= projection.nearClipPlane) return std::nullopt;
    low = {std::min(low.x, point.x), std::min(low.y, point.y)};
    high = {std::max(high.x, point.x), std::max(high.y, point.y)};
  }
  return engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

engine::Vector3 ScreenPlacement::Unproject(const engine::CameraProjection& projection, engine::Vector2 screen,
                                           float depth) {
  engine::Ray ray = projection.ScreenPointToRay(screen);
  engine::Vector3 forward = projection.rotation * engine::Vector3::Forward();
  float along = engine::Vector3::Dot(ray.direction, forward);
  // A ray that does not lead forward never reaches the depth; this also keeps the division below
  // from meeting zero.
  if (along <= 0) return ray.origin;
  // Depth is counted along the camera's forward axis, but the ray is slanted, so the way along it
  // is longer: depth 20.3, near plane 0.3 and `along` 0.8 give 20 / 0.8 = 25.
  return ray.GetPoint((depth - projection.nearClipPlane) / along);
}

}  // namespace battlefield
