// The direction pad: its areas and directions, and what the controller and tank make of
// them in each mode.
#include <gtest/gtest.h>

#include "battlefield/controls/gamepad_ui.h"
#include "controls_fixture.h"

namespace battlefield {
namespace {

using engine::Vector2;

// Touches a 300 pixel pad with fingers and reads each stage in turn: the direction the pad finds,
// the values the controller takes from it, and the movement of the tank. The pad finds its
// direction even when nothing may come of it; the controller's mode and whether the player is
// human decide what goes further. A test therefore sets these first and then lets frames pass.
class ControlsPad : public ControlsFixture {
 protected:
  void SetUp() override {
    ControlsFixture::SetUp();
    pad = &engine::GameObject::Create("Pad")->AddComponent<GamepadUI>();
    pad->Place({0, 0, 300, 300});
  }
  GamepadUI* pad = nullptr;
};

TEST(ControlsPadAreas, EachCellOfThePadGivesItsDirection) {
  GamepadUI pad;
  pad.Place({0, 0, 300, 300});
  struct Case {
    Vector2 point;
    int direction;
    Vector2 output;
  };
  // The pad is split into thirds of 100 pixels with y going up: (50, 250) is in the left column
  // and the top row, so LeftUp. Sides are numbered 0 to 3 and corners 4 to 7.
  const Case cases[] = {
      {{50, 150}, 0, {-1, 0}},   // Left
      {{150, 250}, 1, {0, 1}},   // Up
      {{250, 150}, 2, {1, 0}},   // Right
      {{150, 50}, 3, {0, -1}},   // Down
      {{50, 250}, 4, {-1, 1}},   // LeftUp
      {{250, 250}, 5, {1, 1}},   // UpRight
      {{250, 50}, 6, {1, -1}},   // RightDown
      {{50, 50}, 7, {-1, -1}},   // DownLeft
      {{150, 150}, GamepadUI::NO_DIRECTION, {0.5f, 0.5f}},  // the centre keeps the last output
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    int direction = pad.FindDirection(c.point);
    EXPECT_EQ(direction, c.direction);
    EXPECT_EQ(GamepadUI::DirectionVector(direction, {0.5f, 0.5f}), c.output);
  }
  // 8 is one past the last direction and must give back the second argument, as NO_DIRECTION does.
  // No real direction yields 0.5, so the value shows that the fallback was used.
  EXPECT_EQ(GamepadUI::DirectionVector(8, {0.5f, 0.5f}), Vector2(0.5f, 0.5f));
}

TEST_F(ControlsPad, CentreTapDoesNothingUntilTheFingerSlidesOntoAnArea) {
  controller->SetMobileControlMode(Mode::Aim);
  float cannon = tank->yCannon;
  Touch(1, {150, 150});
  Frame();
  EXPECT_TRUE(pad->pressed);
  EXPECT_EQ(pad->direction, GamepadUI::NO_DIRECTION);
  EXPECT_EQ(pad->picture, 0);
  EXPECT_EQ(controller->aimV, 0);

  Slide(1, {150, 260});
  Frame();
  EXPECT_EQ(pad->direction, 1);
  EXPECT_EQ(pad->picture, 2);
  EXPECT_EQ(controller->aimV, 1);
  EXPECT_EQ(controller->aimH, 0);
  Frames(4);
  EXPECT_GT(tank->yCannon, cannon);

  Lift(1, {150, 260});
  Frame();
  EXPECT_FALSE(pad->pressed);
  EXPECT_EQ(pad->picture, 0);
  EXPECT_EQ(controller->aimV, 0);
}

TEST_F(ControlsPad, ReleaseStopsDrivingAtOnceAndTheTankInputDecays) {
  controller->SetMobileControlMode(Mode::Move);
  Touch(1, {250, 250});
  Frames(6);
  EXPECT_EQ(controller->mH, 1);
  EXPECT_EQ(controller->mV, 1);
  EXPECT_FLOAT_EQ(controller->moveV, 1);  // 0.2 a frame up to the limit
  Lift(1, {250, 250});
  Frame();
  EXPECT_EQ(controller->mV, 0);
  EXPECT_EQ(controller->mH, 0);
  // The expected value falls by 0.2 a frame from what is left after the release: 0.8 gives checks
  // at 0.6, 0.4 and 0.2. Stopping above 0.1 keeps a rounding remainder near 0 from adding a round.
  for (float expected = controller->moveV - 0.2f; expected > 0.1f; expected -= 0.2f) {
    Frame();
    EXPECT_NEAR(controller->moveV, expected, 1e-5f);
  }
  Frames(2);
  EXPECT_EQ(controller->moveV, 0);
  EXPECT_EQ(controller->moveH, 0);
}

TEST_F(ControlsPad, CameraModeLeavesTheTankAlone) {
  float cannon = tank->yCannon;
  engine::Quaternion turret = tank->head->localRotation;
  Touch(1, {50, 250});
  Frames(5);
  // The pad still finds its direction; the controller, in camera mode from the start, passes
  // nothing on.
  EXPECT_EQ(pad->direction, 4);
  EXPECT_EQ(controller->aimH, 0);
  EXPECT_EQ(controller->mV, 0);
  EXPECT_EQ(tank->yCannon, cannon);
  EXPECT_EQ(tank->head->localRotation, turret);
}

TEST_F(ControlsPad, ModesCycleCameraMoveAim) {
  EXPECT_EQ(controller->GetMobileControlMode(), Mode::Camera);
  const Mode expected[] = {Mode::Move, Mode::Aim, Mode::Camera};
  for (Mode mode : expected) {
    controller->ChangeMobileMode();
    EXPECT_EQ(controller->GetMobileControlMode(), mode);
  }
}

TEST_F(ControlsPad, APadOfAComputerPlayersTankSendsNothing) {
  owner->SetHuman(false);
  controller->SetMobileControlMode(Mode::Aim);
  Touch(1, {150, 260});
  Frames(3);
  EXPECT_EQ(pad->direction, 1);
  EXPECT_EQ(controller->aimV, 0);
}

}  // namespace
}  // namespace battlefield
