// Power from the hold-to-change buttons and from a two-finger pinch.
#include <gtest/gtest.h>

#include <cmath>

#include "battlefield/controls/powerup_ui.h"
#include "battlefield/controls/touch_controls.h"
#include "engine/audio_source.h"
#include "controls_fixture.h"

namespace battlefield {
namespace {

using engine::Vector2;

// Checks how far power, turret and cannon move for the time a control is held or the distance two
// fingers spread. The button covers x 1000 to 1100 and y 300 to 400. Most results are read from
// the tank, at the end of the path from touch through button or controller, so a break in that
// path shows up too.
class ControlsPower : public ControlsFixture {
 protected:
  void SetUp() override {
    ControlsFixture::SetUp();
    button = &engine::GameObject::Create("Power Up")->AddComponent<PowerupUI>();
    button->rect = {1000, 300, 100, 100};
    button->factor = 1;
  }
  PowerupUI* button = nullptr;
};

TEST_F(ControlsPower, HoldingTheButtonAddsItsFactorEveryFrameUpToTheLimit) {
  struct Case {
    float start, expected;
  };
  // Thirty frames add 30: 10 becomes 40, while 80 would become 110 and is held at 100.
  for (Case c : {Case{10, 40}, Case{80, 100}}) {
    SCOPED_TRACE(c.start);
    tank->SetStrength(c.start);
    Touch(1, {1050, 350});
    Frames(30);
    EXPECT_FLOAT_EQ(tank->Strength(), c.expected);
    Lift(1, {1050, 350});
    Frames(2);
  }
}

TEST_F(ControlsPower, OnlyAPressThatStartsOnTheButtonCountsAndSlidingOffLetsGo) {
  tank->SetStrength(10);
  Touch(1, {900, 350});
  Frame();
  Slide(1, {1050, 350});
  Frames(5);
  EXPECT_FLOAT_EQ(tank->Strength(), 10);
  Lift(1, {1050, 350});
  Frame();

  // Three held frames bring 10 to 13. Sliding off ends the press, and coming back with the same
  // finger is not a new one, so the next five frames add nothing.
  Touch(2, {1050, 350});
  Frames(3);
  Slide(2, {900, 350});
  Frame();
  Slide(2, {1050, 350});
  Frames(5);
  EXPECT_FLOAT_EQ(tank->Strength(), 13);
}

TEST_F(ControlsPower, TheBattleControlsCarryThePowerSound) {
  TouchControls::Create();
  Tank& late = AddTank(other, {30, 50, 0});  // finds the sound when it starts
  Frame();
  late.BeginTurn();
  late.SetStrength(50);
  auto* sound = engine::GameObject::Find(Tank::POWER_ELEMENT)->GetComponent<engine::AudioSource>();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_FLOAT_EQ(sound->pitch, 0.2f + 2.0f * 50 / Tank::MAX_NOMINAL_STRENGTH);
}

// At 25 frames a second a second of holding does what 60 frames do at 60 frames a second.
class ControlsOnASlowDevice : public ControlsPower {
 protected:
  ControlsOnASlowDevice() { frameTime = 1.0f / 25; }
};

TEST_F(ControlsOnASlowDevice, PowerTurretAndCannonMoveAsFarPerSecond) {
  tank->SetStrength(10);
  Touch(1, {1050, 350});
  Frames(25);
  // Twenty-five frames are one second, so 10 must become 70; adding the factor just once a frame
  // would stop at 35.
  EXPECT_NEAR(tank->Strength(), 10 + 60 * button->factor, 1e-3f);
  Lift(1, {1050, 350});
  Frame();

  controller->SetMobileControlMode(Mode::Aim);
  float head = tank->HeadAngle(), cannon = tank->yCannon;
  controller->SimulateControl(1, 1);
  Frames(25);
  EXPECT_NEAR(tank->yCannon - cannon, 60 * tank->aimVelocity, 1e-2f);
  // The remainder brings the difference into -180 to 180, so a head angle that passes 360 degrees
  // still gives the true turn, as long as that turn is under half a circle.
  EXPECT_NEAR(std::remainder(tank->HeadAngle() - head, 360.0f), 60 * tank->headVelocity, 1e-2f);
}

TEST(ControlsPinch, SpreadingRaisesAndPinchingLowersByTheLogOfTheChange) {
  auto finger = [](Vector2 at, Vector2 moved) {
    engine::Touch touch;
    touch.position = at;
    touch.deltaPosition = moved;
    touch.phase = engine::Touch::Phase::Moved;
    return touch;
  };
  const float full = std::log(10.0f) * 0.6f;
  struct Case {
    float spread, expected;
  };
  // A change of 100 pixels gives ln 10 times 0.6, about 1.38, with the sign of the change. Changes
  // of 1 and -0.5 pixels are too small to count and return the third argument, 0.25.
  for (Case c : {Case{100, full}, Case{-100, -full}, Case{1, 0.25f}, Case{-0.5f, 0.25f}}) {
    SCOPED_TRACE(c.spread);
    engine::Touch left = finger({200, 300}, {-c.spread / 2, 0});
    engine::Touch right = finger({600, 300}, {c.spread / 2, 0});
    EXPECT_NEAR(TankController::PinchStrength(left, right, 0.25f), c.expected, 1e-4f);
  }
}

TEST_F(ControlsPower, SpreadingTwoFingersInAimModeRaisesThePower) {
  struct Case {
    Mode mode;
    float gain;
  };
  // The gap grows from 200 to 300 pixels, so aim mode gains about 1.38 x 0.35 = 0.48, while move
  // mode must ignore the same gesture.
  for (Case c : {Case{Mode::Aim, std::log(10.0f) * 0.6f * 0.35f}, Case{Mode::Move, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    controller->SetMobileControlMode(c.mode);
    tank->SetStrength(20);
    Touch(1, {300, 400});
    Touch(2, {500, 400});
    Frame();
    Slide(1, {250, 400});
    Slide(2, {550, 400});
    Frame();
    EXPECT_NEAR(tank->Strength(), 20 + c.gain, 1e-3f);
    Lift(1, {250, 400});
    Lift(2, {550, 400});
    Frames(2);
    EXPECT_EQ(controller->strength, 0);
  }
}

}  // namespace
}  // namespace battlefield
