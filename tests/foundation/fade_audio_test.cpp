/*
 * Runs audio fades on a simulated clock and reads the source's volume partway and after the end.
 * AddFade builds an object with a source and a fade, and the tests then advance the engine by
 * seconds. A finished fade removes its own component, so FadeRemains looks it up again through the
 * source instead of keeping a reference.
 */
#include "foundation/fade_audio.h"

#include <gtest/gtest.h>

#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace foundation {
namespace {

class FadeTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Engine::Start(engine::EngineOptions::Simulated()); }
  void TearDown() override { engine::Engine::Shutdown(); }

  FadeAudio& AddFade(bool fadeIn, float seconds, float startVolume) {
    engine::GameObject* object = engine::GameObject::Create("Music");
    source = &object->AddComponent<engine::AudioSource>();
    source->volume = startVolume;
    auto& fade = object->AddComponent<FadeAudio>();
    fade.fadeIn = fadeIn;
    fade.fadeInTime = seconds;
    return fade;
  }
  bool FadeRemains() const { return source->GetComponent<FadeAudio>() != nullptr; }

  engine::AudioSource* source = nullptr;
};

TEST_F(FadeTest, FadeOutSilencesAfterItsTimeAndRemovesItself) {
  AddFade(false, 1.0f, 1.0f);
  engine::Engine::TickFor(0.5);
  EXPECT_NEAR(source->volume, 0.5f, 0.05f);
  EXPECT_TRUE(FadeRemains());
  engine::Engine::TickFor(0.6);
  EXPECT_EQ(source->volume, 0.0f);
  EXPECT_FALSE(FadeRemains());
}

TEST_F(FadeTest, FadeInRisesAfterTheDelay) {
  auto& fade = AddFade(true, 2.0f, 0.0f);
  fade.waitBeforeStart = 1.0f;
  engine::Engine::TickFor(0.9);
  EXPECT_EQ(source->volume, 0.0f);
  // 2.1 seconds have passed by then, 1 of them waiting, so the fade is 1.1 into its 2 seconds:
  // about 0.55.
  engine::Engine::TickFor(1.2);
  EXPECT_NEAR(source->volume, 0.5f, 0.1f);
  engine::Engine::TickFor(1.2);
  EXPECT_EQ(source->volume, 1.0f);
  EXPECT_FALSE(FadeRemains());
}

TEST_F(FadeTest, WaitingForAdsHoldsSilenceUntilTheAdsAreOver) {
  bool adsOver = false;
  auto& fade = AddFade(true, 1.0f, 0.8f);
  fade.waitForAds = [&adsOver] { return adsOver; };
  // The volume starts at 0.8, so reading 0 shows that the waiting fade silences the source itself;
  // its one second is counted from when the ads end.
  engine::Engine::TickFor(3.0);
  EXPECT_EQ(source->volume, 0.0f);
  adsOver = true;
  engine::Engine::TickFor(0.5);
  EXPECT_NEAR(source->volume, 0.5f, 0.1f);
  engine::Engine::TickFor(0.6);
  EXPECT_EQ(source->volume, 1.0f);
}

TEST_F(FadeTest, ZeroLengthFadeEndsAtOnceWithoutNaN) {
  AddFade(false, 0.0f, 1.0f);
  engine::Engine::TickFor(0.1);
  EXPECT_EQ(source->volume, 0.0f);
  EXPECT_FALSE(FadeRemains());
}

TEST_F(FadeTest, CompetingFadesEndOnTheLastToFinish) {
  // The fade out is done at 0.5 seconds and the fade in at 1.5, so full volume at 2 seconds comes
  // from the later one.
  auto& out = AddFade(false, 0.5f, 1.0f);
  auto& in = source->gameObject().AddComponent<FadeAudio>();
  in.fadeIn = true;
  in.fadeInTime = 1.5f;
  (void)out;
  engine::Engine::TickFor(2.0);
  EXPECT_EQ(source->volume, 1.0f);
}

}  // namespace
}  // namespace foundation
