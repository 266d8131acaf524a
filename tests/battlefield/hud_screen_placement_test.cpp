// Boxes on the battle screen: labels kept inside it and off the interface, and the winner's
// name moved off the winning tank.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "battlefield/hud/screen_placement.h"

namespace battlefield {
namespace {

// The origin is the bottom left corner and y grows upwards, so the top edge is at SCREEN.y.
constexpr engine::Vector2 SCREEN{1280, 720};
constexpr float MARGIN = 4;

// An empty expected box means that the label must not be shown at all.
struct LabelCase {
  const char* what;
  engine::Vector2 anchor;
  std::optional<engine::Rect> expected;
};

TEST(ScreenPlacement, LabelsAreCentredOverTheirAnchorInsideTheScreenAndOffPanels) {
  const std::vector<engine::Rect> panels = {{20, 450, 410, 250}, {1130, 20, 130, 130}};
  // A label's anchor is the middle of its lower edge: 640 puts an 80 wide box at 600. The box is
  // first pushed inside the margin and only then tested against the panels. An anchor at 1330
  // gives 1290, is pushed back to 1196 and so lands on the second panel, which spans 1130 to 1260.
  // Boxes that merely touch do not overlap, as at the corner 430, 450.
  const LabelCase cases[] = {
      {"in the open", {640, 300}, engine::Rect{600, 300, 80, 20}},
      {"over the left edge", {10, 300}, engine::Rect{MARGIN, 300, 80, 20}},
      {"over the right edge", {1275, 300}, engine::Rect{SCREEN.x - MARGIN - 80, 300, 80, 20}},
      {"over the top edge", {640, 710}, engine::Rect{600, SCREEN.y - MARGIN - 20, 80, 20}},
      {"under the bottom edge", {640, -30}, engine::Rect{600, MARGIN, 80, 20}},
      {"on a panel", {200, 500}, std::nullopt},
      {"reaching into a panel", {450, 440}, std::nullopt},
      {"pushed by the edge onto a control", {1330, 100}, std::nullopt},
      {"touching a panel at a corner", {470, 430}, engine::Rect{430, 430, 80, 20}},
  };
  for (const LabelCase& c : cases) {
    std::optional<engine::Rect> placed = ScreenPlacement::PlaceLabel(c.anchor, {80, 20}, SCREEN, panels, MARGIN);
    EXPECT_EQ(placed, c.expected) << c.what;
  }
}

TEST(ScreenPlacement, BoxesMoveOffAnObstacleAboveItOrElseBelowIt) {
  // The tank covers heights 300 to 360. With a gap of 10, a box above starts at 370. One 100 high
  // ends at 470 and fits, but one 400 high would end at 770, over the 720 of the screen, so it
  // goes below and starts at -110.
  const engine::Rect tank{600, 300, 80, 60};
  struct {
    const char* what;
    engine::Rect box;
    float expectedY;
  } cases[] = {
      {"clear of it", {500, 400, 280, 100}, 400},
      {"over it", {500, 320, 280, 100}, 360 + 10},
      {"no room above", {500, 320, 280, 400}, 300 - 10 - 400},
  };
  for (const auto& c : cases) {
    engine::Rect moved = ScreenPlacement::ClearOf(c.box, tank, SCREEN.y, 10);
    EXPECT_FLOAT_EQ(moved.y, c.expectedY) << c.what;
    EXPECT_FLOAT_EQ(moved.x, c.box.x) << c.what;
  }
}

TEST(ScreenPlacement, ScreenPointsGoBackToTheWorldAtTheirDepth) {
  engine::CameraProjection projection;
  projection.position = {3, 4, -5};
  // The camera is both moved and turned about two axes, so a mistake in the order of the steps
  // cannot cancel itself out on the way back.
  projection.rotation = engine::Quaternion::Euler(20, 35, 0);
  engine::Vector3 world = ScreenPlacement::Unproject(projection, {200, 600}, 42);
  engine::Vector3 back = projection.WorldToScreenPoint(world);
  EXPECT_NEAR(back.x, 200, 0.01f);
  EXPECT_NEAR(back.y, 600, 0.01f);
  EXPECT_NEAR(back.z, 42, 0.01f);

  engine::Bounds ahead({0, 0, 20}, {2, 2, 2}), behind({0, 0, -20}, {2, 2, 2});
  // The default camera looks along positive z from the origin, so a box on that axis lands in the
  // middle of the screen, and one at -20 gives no box at all.
  engine::CameraProjection straight;
  std::optional<engine::Rect> seen = ScreenPlacement::Project(straight, ahead);
  ASSERT_TRUE(seen.has_value());
  EXPECT_NEAR(seen->Center().x, 640, 0.5f);
  EXPECT_NEAR(seen->Center().y, 360, 0.5f);
  EXPECT_FALSE(ScreenPlacement::Project(straight, behind).has_value());
}

}  // namespace
}  // namespace battlefield
