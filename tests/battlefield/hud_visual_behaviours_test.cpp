// The small visual behaviours: blinking, bouncing, frame animation and the material fade.
#include <gtest/gtest.h>

#include <vector>

#include "battlefield/hud/blinker.h"
#include "battlefield/hud/fade_material.h"
#include "battlefield/hud/infinite_animation.h"
#include "battlefield/hud/jumping_sprite.h"
#include "battlefield/hud/ui_image.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/mesh_renderer.h"

namespace battlefield {
namespace {

// Gives each test one image on an object of its own, to which the test adds the behaviour it looks
// at.
class VisualBehavioursTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Start(engine::EngineOptions::Simulated());
    holder = engine::GameObject::Create("Image");
    image = &holder->AddComponent<UiImage>();
  }
  void TearDown() override { engine::Engine::Shutdown(); }

  static void Frames(int count) {
    for (int i = 0; i < count; ++i) engine::Engine::Tick();
  }

  engine::GameObject* holder = nullptr;
  UiImage* image = nullptr;
};

TEST_F(VisualBehavioursTest, BlinkerAlternatesAndRestoresTheColourWhenRemoved) {
  const engine::Color own{0.2f, 0.4f, 0.6f, 1}, target{1, 0, 0, 1};
  image->color = own;
  Blinker& blinker = holder->AddComponent<Blinker>();
  blinker.targetColor = target;
  blinker.interval = 0.5f;
  std::vector<engine::Color> seen;
  // The samples fall at 0.25, 0.75, 1.25 and 1.75 seconds, in the middle of each half-second
  // colour. A frame more or less at a switch therefore cannot change the result.
  for (int half = 0; half < 4; ++half) {
    engine::Engine::TickFor(0.25);
    seen.push_back(image->color);
    engine::Engine::TickFor(0.25);
  }
  EXPECT_EQ(seen, (std::vector<engine::Color>{own, target, own, target}));
  // Only the behaviour is destroyed, not its object, so the image is still there to have its
  // colour put back when the next frame has run.
  engine::Object::Destroy(&blinker);
  Frames(1);
  EXPECT_EQ(image->color, own);
}

TEST_F(VisualBehavioursTest, JumpingSpriteBouncesOffItsStartingHeight) {
  // A start other than zero shows that the bounce is measured from where the image was and not
  // from the origin.
  image->offset.y = 10;
  auto& jump = holder->AddComponent<JumpingSprite>();
  jump.speed = 2;
  jump.gravity = 60;
  float lowest = 1e9f, highest = -1e9f;
  Frames(2);
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    lowest = std::min(lowest, image->offset.y);
    highest = std::max(highest, image->offset.y);
  }
  // Speed 2 falling by 1 a frame: up 2, 3, 3, 2 above the start, and down to it again.
  EXPECT_NEAR(highest, 13, 0.2f);
  // A falling step may carry the sprite a little below its start before it turns, so a dip of up
  // to 2.5 is allowed.
  EXPECT_GE(lowest, 10 - 2.5f);
  EXPECT_LE(lowest, 10.0f);
}

TEST_F(VisualBehavioursTest, InfiniteAnimationStepsEveryTenMinusSpeedFrames) {
  image->sprites = {"a", "b", "c"};
  auto& animation = holder->AddComponent<InfiniteAnimation>();
  animation.speed = 7;  // a new picture every third frame
  std::vector<int> shown;
  for (int i = 0; i < 9; ++i) {
    Frames(1);
    shown.push_back(image->sprite);
  }
  // The change comes on the first frame of each group of three, as 10 - 7 = 3, and after the last
  // picture it goes round to the first.
  EXPECT_EQ(shown, (std::vector<int>{1, 1, 1, 2, 2, 2, 0, 0, 0}));
  animation.speed = 12;  // faster than every frame cannot be: every frame it is
  // Here 10 - 12 is below one, so each frame takes a step. Three steps through three pictures end
  // where they began, at 0.
  Frames(3);
  EXPECT_EQ(image->sprite, 0);
}

TEST_F(VisualBehavioursTest, FadeMaterialFadesOutThenRemovesItself) {
  auto& renderer = holder->AddComponent<engine::MeshRenderer>();
  auto& fade = holder->AddComponent<FadeMaterial>();
  // With this flag set the alpha runs from 1 down to 0 over fadeTime, so half a second of the one
  // second leaves 0.5.
  fade.fadeIn = true;
  fade.fadeTime = 1;
  engine::Engine::TickFor(0.5);
  EXPECT_NEAR(renderer.material.color.a, 0.5f, 0.03f);
  // The material has to be switched to transparent, since an opaque one would not show its alpha.
  EXPECT_TRUE(renderer.material.transparent);
  // This brings the total to 1.1 seconds, just past the fade, so the alpha must have stopped at 0
  // and the behaviour must be off the object, which itself stays.
  engine::Engine::TickFor(0.6);
  EXPECT_FLOAT_EQ(renderer.material.color.a, 0);
  EXPECT_EQ(holder->GetComponent<FadeMaterial>(), nullptr);
}

}  // namespace
}  // namespace battlefield
