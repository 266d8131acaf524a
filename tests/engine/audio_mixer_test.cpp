/*
 * Checks how loud and for how long sounds play. The mixer turns decibels into a gain per named
 * group, and a source multiplies that gain by its own volume. Playback is timed by engine frames
 * of 1/60 s, so no sound device is needed. AudioMixer::Main is shared, so the test that changes it
 * sets it back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine_fixture.h"

namespace engine {
namespace {

TEST(AudioMixer, DecibelsBecomeLinearGainWithMinus80AsSilence) {
  struct Case {
    // The gain is 10 to the power of decibels / 20, so -20 gives 0.1 and 6.0206 gives 2. From -80
    // down it is cut to 0, and NaN counts as silence too.
    float decibels, gain;
  } cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {-79.9f, 0.000101f},
               {-80, 0}, {-200, 0}, {NAN, 0}, {6.0206f, 2}};
  for (const Case& c : cases) EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, 1e-4f) << c.decibels;
}

TEST(AudioMixer, ExposesTheMusicAndEffectsParameters) {
  AudioMixer mixer;
  // Starts at 1 so that reading 0 shows GetFloat wrote the value.
  float db = 1;
  EXPECT_TRUE(mixer.GetFloat("MusicVolume", db));
  EXPECT_EQ(db, 0);
  EXPECT_TRUE(mixer.SetFloat("SFXVolume", -40));
  EXPECT_NEAR(mixer.Gain("SFXVolume"), 0.01f, 1e-6f);
  EXPECT_EQ(mixer.Gain("MusicVolume"), 1) << "groups are independent";
  // Held to the range that means something.
  mixer.SetFloat("MusicVolume", -500);
  mixer.GetFloat("MusicVolume", db);
  EXPECT_EQ(db, AudioMixer::SILENT_DB);

  LogCapture log;
  // An unknown name is refused with a warning in both directions, not added as a new parameter.
  EXPECT_FALSE(mixer.SetFloat("Master", -10));
  EXPECT_FALSE(mixer.GetFloat("Master", db));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Master"));
}

class AudioSourceTest : public testing::EngineTest {};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthWithoutASoundCard) {
  auto& source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  source.clip = AudioClip::Tone("beep", 440, 0.5f);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  // The clip lasts 0.5 s, or 30 frames. After 20 it still plays, and after 32 it has ended by
  // itself.
  Frames(20);  // a third of a second
  EXPECT_TRUE(source.IsPlaying());
  Frames(12);
  EXPECT_FALSE(source.IsPlaying());

  // A higher pitch plays faster; a loop keeps going.
  source.pitch = 2;
  // At pitch 2 the clip needs 0.25 s, or 15 frames, so 16 are enough to end it.
  source.Play();
  Frames(16);
  EXPECT_FALSE(source.IsPlaying());
  source.loop = true;
  source.Play();
  // Two seconds at double speed run through the clip eight times. The playback time must wrap at
  // the end of each round rather than grow.
  Frames(120);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_LT(source.PlaybackTime(), source.clip->Length());
}

TEST_F(AudioSourceTest, NothingToPlayStaysSilent) {
  auto& source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  // Unlike the source above, this one has a clip, but with no samples its length is zero.
  source.clip = std::make_shared<AudioClip>("empty", std::vector<float>{}, 44100);
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, SettingsCarryVolumeTimesItsGroupsGain) {
  AudioMixer::Main().SetFloat("SFXVolume", -6.0206f);
  auto& source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  source.volume = 0.5f;
  // A source belongs to the effects group unless told otherwise: 0.5 volume times 0.5 gain is
  // 0.25. Moved to the music group, whose gain is 1, it gives 0.5.
  EXPECT_NEAR(source.CurrentSettings().gain, 0.25f, 1e-4f);
  source.outputAudioMixerGroup = "MusicVolume";
  EXPECT_NEAR(source.CurrentSettings().gain, 0.5f, 1e-4f);
  source.volume = 3;
  EXPECT_NEAR(source.CurrentSettings().gain, 1, 1e-4f) << "volume held to 0..1";
  source.mute = true;
  EXPECT_EQ(source.CurrentSettings().gain, 0);
  // Back to 0 dB, a gain of 1, for whatever uses the shared mixer next.
  AudioMixer::Main().SetFloat("SFXVolume", 0);
}

}  // namespace
}  // namespace engine
