// While a local match's options menu holds the game still (time scale 0), the on-screen
// controls take no input, and nothing pressed under the menu acts once the game goes on.
#include <gtest/gtest.h>

#include <string>

#include "battlefield/controls/gamepad_ui.h"
#include "battlefield/controls/input_ui.h"
#include "battlefield/controls/powerup_ui.h"
#include "controls_fixture.h"
#include "engine/time.h"

namespace battlefield {
namespace {

using engine::Vector2;

class ControlsPause : public ControlsFixture {
 protected:
  void SetUp() override {
    ControlsFixture::SetUp();
    pad = &engine::GameObject::Create("Pad")->AddComponent<GamepadUI>();
    pad->Place({0, 0, 300, 300});
    power = &engine::GameObject::Create("Power")->AddComponent<PowerupUI>();
    power->rect = {1000, 300, 100, 100};
    fire = &engine::GameObject::Create("Fire")->AddComponent<InputUI>();
    fire->button = InputUI::Button::Fire;
    fire->rect = {1100, 0, 100, 100};
    controller->SetMobileControlMode(Mode::Aim);
    tank->SetStrength(30);
  }
  void TearDown() override {
    Resume();
    ControlsFixture::TearDown();
  }

  static void Pause() { engine::Time::timeScale = 0; }
  static void Resume() { engine::Time::timeScale = 1; }

  GamepadUI* pad = nullptr;
  PowerupUI* power = nullptr;
  InputUI* fire = nullptr;
};

struct FireTap {
  const char* name;
  bool downBeforePause;
  bool liftBeforeResume;
};

// A fresh turn for each case: a shot in one would hide the next.
class ControlsPauseFire : public ControlsPause, public testing::WithParamInterface<FireTap> {};

TEST_P(ControlsPauseFire, ATapOnFireAroundThePauseNeverFires) {
  GiveBasicWeapon();
  ASSERT_NE(tank->GetWeapon(), nullptr);
  const Vector2 onFire{1150, 50};
  const FireTap& tap = GetParam();
  if (tap.downBeforePause) {
    Touch(1, onFire);
    Frame();
  }
  Pause();
  if (!tap.downBeforePause) Touch(1, onFire);
  Frames(2);
  if (tap.liftBeforeResume) {
    Lift(1, onFire);
    Frame();
  }
  Resume();
  Frame();
  if (!tap.liftBeforeResume) {
    Lift(1, onFire);
    Frame();
  }
  Frame();
  EXPECT_FALSE(tank->turnOver);
  EXPECT_FALSE(fire->Pressed());
}

INSTANTIATE_TEST_SUITE_P(Taps, ControlsPauseFire,
                         testing::Values(FireTap{"PressedThenLiftedUnderTheMenu", true, true},
                                         FireTap{"PressedThenHeldThroughTheMenu", true, false},
                                         FireTap{"PressedUnderTheMenuLiftedAfter", false, false}),
                         [](const testing::TestParamInfo<FireTap>& info) { return std::string(info.param.name); });

TEST_F(ControlsPause, HeldControlsLetGoWhenTheGamePausesAndStayReleased) {
  Touch(1, {150, 260});   // the pad's up
  Touch(2, {1050, 350});  // power
  Frames(3);
  ASSERT_EQ(controller->aimV, 1);
  ASSERT_FLOAT_EQ(tank->Strength(), 33);

  Pause();
  Frames(3);
  EXPECT_FALSE(pad->pressed);
  EXPECT_EQ(controller->aimV, 0);
  EXPECT_FLOAT_EQ(tank->Strength(), 33);

  // The same fingers still down after the menu closes are not new presses.
  Resume();
  float cannon = tank->yCannon;
  Frames(3);
  EXPECT_FALSE(pad->pressed);
  EXPECT_EQ(tank->yCannon, cannon);
  EXPECT_FLOAT_EQ(tank->Strength(), 33);
}

TEST_F(ControlsPause, APinchUnderTheMenuLeavesThePower) {
  Pause();
  Touch(1, {300, 400});
  Touch(2, {500, 400});
  Frame();
  Slide(1, {250, 400});
  Slide(2, {550, 400});
  Frame();
  EXPECT_FLOAT_EQ(tank->Strength(), 30);
  EXPECT_EQ(controller->strength, 0);
}

}  // namespace
}  // namespace battlefield
