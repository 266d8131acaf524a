/*
 * Checks the helpers that show things in the scene: damage numbers, effects and image fades. The
 * tests call a helper, advance the simulated clock and look up what now exists, as popups and
 * fades remove themselves when their time is up. Popups and effects depend on a static presenting
 * switch, which TearDown turns back on so that later tests still get their visuals.
 */
#include "foundation/my_engine.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/text3d.h"
#include "foundation/constants.h"
#include "foundation/fade_image.h"

namespace foundation {
namespace {

class MyEngineTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Engine::Start(engine::EngineOptions::Simulated()); }
  void TearDown() override {
    MyEngine::SetPresenting(true);
    engine::Engine::Shutdown();
  }
};

TEST_F(MyEngineTest, DamagePopupShowsTheNumberForThreeSecondsExceptOnADedicatedServer) {
  MyEngine::PopupDamage("-25", {1, 2, 3}, Constants::ColorSwatch[1]);
  engine::Engine::Tick();
  auto* label = engine::GameObject::FindObjectOfType<engine::Text3D>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "-25");
  EXPECT_EQ(label->color, Constants::ColorSwatch[1]);
  EXPECT_EQ(label->transform().Position(), (engine::Vector3{1, 2, 3}));
  // It floats up from over the tank and is faint by the time it goes.
  const float start = label->Anchor().y;
  EXPECT_GT(start, 3);
  engine::Engine::TickFor(1);
  EXPECT_GT(label->Anchor().y, start + 0.5f);
  EXPECT_EQ(label->color, Constants::ColorSwatch[1]) << "fully visible while fresh";
  // At 2.9 seconds the label is nearly gone but still there; the next 0.2 pass its three seconds
  // and remove it.
  engine::Engine::TickFor(1.9);
  EXPECT_LT(label->color.a, 0.3f);
  engine::Engine::TickFor(0.2);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<engine::Text3D>(), nullptr);

  MyEngine::SetPresenting(false);
  MyEngine::PopupDamage("-25", {1, 2, 3}, Constants::ColorSwatch[1]);
  engine::Template effect{"Effects/Test", {{"name", "Effect"}}};
  EXPECT_EQ(MyEngine::PlayEffect(&effect, {}, {0, 0, 1}), nullptr);
  // A frame runs first so that anything created late would be found too.
  engine::Engine::Tick();
  EXPECT_EQ(engine::GameObject::FindObjectOfType<engine::Text3D>(), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Effect"), nullptr);
}

TEST_F(MyEngineTest, ImageFadesRunBothWaysAndRemoveThemselves) {
  auto& overlay = engine::GameObject::Create("Foreground")->AddComponent<ScreenOverlay>();
  MyEngine::FadeInOutImage(overlay, false, 1);
  engine::Engine::TickFor(0.5);
  EXPECT_NEAR(overlay.color.a, 0.5f, 0.05f);
  engine::Engine::TickFor(0.6);
  EXPECT_FLOAT_EQ(overlay.color.a, 1);
  EXPECT_EQ(overlay.GetComponent<FadeImage>(), nullptr);

  // The flag gives the direction: false raised alpha from clear to opaque, true lowers it, here
  // reaching half after 1 of 2 seconds.
  MyEngine::FadeInOutImage(overlay, true, 2);
  engine::Engine::TickFor(1);
  EXPECT_NEAR(overlay.color.a, 0.5f, 0.05f);
  engine::Engine::TickFor(1.1);
  EXPECT_FLOAT_EQ(overlay.color.a, 0);
}

}  // namespace
}  // namespace foundation
