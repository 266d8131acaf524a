/*
 * Feeds finger, mouse and key events into Input and checks what a game would read in each frame.
 * BeginFrame is the clock: events change the current frame, and the next BeginFrame ages phases
 * and drops finished touches and one-frame key flags. Input is static, so the fixture empties it
 * before and after a test.
 */
#include <gtest/gtest.h>

#include "engine/input.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    // Reset leaves canceled touches and released keys visible for the current frame, so new frames
    // must begin before the state is empty. The mouse setting is put back by hand because one test
    // turns it off.
    Input::Reset();
    Input::BeginFrame();
    Input::BeginFrame();
    Input::simulateTouchWithMouse = true;
  }
};

TEST_F(InputTest, TouchGoesThroughItsPhasesOneFrameEach) {
  Input::BeginFrame();
  Input::FingerDown(7, {100, 100});
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Began);

  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Stationary);

  // Two moves in one frame add up.
  Input::BeginFrame();
  Input::FingerMove(7, {110, 95});
  Input::FingerMove(7, {130, 90});
  Touch moved = Input::GetTouch(0);
  EXPECT_EQ(moved.phase, Touch::Phase::Moved);
  EXPECT_EQ(moved.position, (Vector2{130, 90}));
  // Measured from where the frame began, (100, 100), and not from the previous event, which would
  // give (20, -5).
  EXPECT_EQ(moved.deltaPosition, (Vector2{30, -10}));

  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));
  // The lift moves the finger as well, from 130 to 132. The ended touch stays readable until the
  // next frame.
  Input::FingerUp(7, {132, 90});
  EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Ended);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{2, 0}));

  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TapWithinOneFrameIsSeenAsBeganThenEnded) {
  Input::BeginFrame();
  Input::FingerDown(1, {50, 60});
  // The lift is held back for a frame. Otherwise code that polls once a frame would miss the start
  // of the tap.
  Input::FingerUp(1, {52, 60});
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Began);

  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{52, 60}));

  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TouchesKeepTheOrderTheFingersCameDown) {
  Input::BeginFrame();
  Input::FingerDown(5, {1, 1});
  Input::FingerDown(2, {2, 2});
  Input::BeginFrame();
  Input::FingerUp(5, {1, 1});
  // Finger 9 lands while finger 5 is still listed as ended. When 5 drops out, the others move up,
  // so an index does not identify a finger across frames but fingerId does.
  Input::FingerDown(9, {3, 3});
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 9);
  EXPECT_EQ(Input::GetTouch(5).phase, Touch::Phase::Canceled) << "out of range";
  // Events for fingers that are not down change nothing.
  Input::FingerMove(42, {0, 0});
  Input::FingerUp(42, {0, 0});
  EXPECT_EQ(Input::TouchCount(), 2);
}

TEST_F(InputTest, LeftMouseButtonActsAsOneFinger) {
  Input::BeginFrame();
  Input::MouseMove({10, 20});
  EXPECT_EQ(Input::TouchCount(), 0) << "hovering is not touching";
  Input::MouseButton(0, true);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, Input::MOUSE_FINGER_ID);
  // The press is visible as a touch and as a mouse button at the same time.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  Input::BeginFrame();
  Input::MouseMove({15, 20});
  EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Moved);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  Input::BeginFrame();
  Input::MouseButton(0, false);
  EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  Input::BeginFrame();
  // With the simulation off, the press still reaches the mouse functions but makes no touch.
  Input::simulateTouchWithMouse = false;
  Input::MouseButton(0, true);
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, KeysReportDownAndUpForOneFrameAndIgnoreRepeats) {
  Input::BeginFrame();
  Input::Key(KeyCode::Space, true);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  Input::BeginFrame();
  Input::Key(KeyCode::Space, true);  // the keyboard's repeat
  // The key is already held, so a second press event is no new press.
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  Input::BeginFrame();
  Input::Key(KeyCode::Space, false);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  // Codes outside the table are ignored rather than read out of bounds.
  Input::Key(static_cast<KeyCode>(100000), true);
  EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(100000)));
  EXPECT_FALSE(Input::AnyKey());
}

TEST_F(InputTest, ResetCancelsTouchesAndReleasesWhatWasHeld) {
  Input::BeginFrame();
  Input::FingerDown(3, {1, 1});
  Input::Key(KeyCode::W, true);
  Input::BeginFrame();
  // Called with a finger and a key held. Both must show an ending in this frame, as a canceled
  // touch and a released key, so that code waiting for one is not left hanging.
  Input::Reset();
  EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Canceled);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
}  // namespace engine
