#pragma once
// Where the battle screen's floating texts may go: boxes kept inside the screen and clear of
// the panels and controls drawn over the scene. Screen points with y up from the bottom, as
// camera projection and the touch controls count them.
#include <array>
#include <optional>
#include <vector>

#include "engine/camera.h"
#include "engine/math.h"

namespace battlefield {

class ScreenPlacement {
 public:
  ScreenPlacement() = delete;

  // Boxes that only share an edge do not overlap.
  static bool Overlaps(const engine::Rect& a, const engine::Rect& b);
  // The box moved as little as it takes to lie `margin` inside the screen's edges; one wider
  // or taller than that room keeps to the left or bottom edge.
  static engine::Rect KeepInside(engine::Rect box, engine::Vector2 screen, float margin);
  // A label's box centred over `anchor` with its bottom edge on it, kept inside the screen;
  // none when it would then cover one of `keepClear`: a label never hides the interface.
  static std::optional<engine::Rect> PlaceLabel(engine::Vector2 anchor, engine::Vector2 extent, engine::Vector2 screen,
                                                const std::vector<engine::Rect>& keepClear, float margin);
  // `box` where it is when it misses `obstacle`; else moved up to just above it, or down to
  // just below it when above would leave the screen.
  static engine::Rect ClearOf(engine::Rect box, const engine::Rect& obstacle, float screenHeight, float gap);
  // The screen box around a world box; none when part of it is behind the camera.
  static std::optional<engine::Rect> Project(const engine::CameraProjection& projection, const engine::Bounds& bounds);
  // The world point at `depth` in front of the camera that shows at `screen`.
  static engine::Vector3 Unproject(const engine::CameraProjection& projection, engine::Vector2 screen, float depth);
};

}  // namespace battlefield
