/*
 * Measures the loudness that OpenAL really mixes, by rendering sources into memory and comparing
 * levels instead of listening. SetUp installs a loopback device, starts the engine and creates a
 * listener; Speaker adds a looping tone, and Listen runs one engine frame, then renders and
 * measures. Tests change a mixer group, a position or a source's state between two calls of Listen
 * and compare the results, mostly as ratios, so that they depend little on the absolute gain.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/presentation/openal_audio_device.h"

namespace engine {
namespace {

// Used for the device and the test tones alike, so the tones need no resampling.
constexpr int RATE = 44100;

struct Levels {
  float left = 0, right = 0;
  // The root of the mean of both squares: two equal channels of 0.3 give 0.3, while 0.3 on one
  // side and silence on the other give about 0.21.
  float Both() const { return std::sqrt((left * left + right * right) / 2); }
};

// What OpenAL Soft mixes, rendered into memory through its loopback device.
class LoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto device = OpenAlAudioDevice::OpenLoopback(RATE);
    if (!device) GTEST_SKIP() << "OpenAL has no loopback device here";
    // Audio takes ownership on the next line; this plain pointer stays for rendering and must not
    // be used after TearDown has replaced the device.
    device_ = device.get();
    Audio::SetDevice(std::move(device));
    Engine::Start(EngineOptions::Simulated());
    auto& ear = GameObject::Create("ear")->AddComponent<AudioListener>();
    listener_ = &ear.transform();
  }
  void TearDown() override {
    // GoogleTest calls TearDown even when SetUp skipped, and then neither the engine nor the
    // device was started.
    if (!device_) return;
    Engine::Shutdown();
    Audio::SetDevice(nullptr);
    // The mixer is global and works in decibels, where 0 leaves the level unchanged.
    AudioMixer::Main().SetFloat(AudioMixer::SFX_VOLUME, 0);
    AudioMixer::Main().SetFloat(AudioMixer::MUSIC_VOLUME, 0);
  }

  // The tone loops so that it cannot run out between measurements. The caller still has to call
  // Play.
  AudioSource& Speaker(Vector3 at = {}, float spatialBlend = 0) {
    auto& source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source.transform().localPosition = at;
    source.clip = AudioClip::Tone("tone", 440, 5, 0.5f, RATE);
    source.spatialBlend = spatialBlend;
    source.loop = true;
    return source;
  }

  // One frame for the settings to reach the device, a moment for OpenAL's gain smoothing,
  // then the level of a tenth of a second.
  Levels Listen() {
    Engine::Tick();
    AudioListener::UpdateAudio();
    device_->Render(2048);
    // Render counts stereo frames and returns left and right samples in turn, so 4410 frames come
    // back as 8820 floats.
    std::vector<float> out = device_->Render(RATE / 10);
    double left = 0, right = 0;
    for (size_t i = 0; i + 1 < out.size(); i += 2) {
      left += out[i] * out[i];
      right += out[i + 1] * out[i + 1];
    }
    double frames = out.size() / 2.0;
    return {static_cast<float>(std::sqrt(left / frames)), static_cast<float>(std::sqrt(right / frames))};
  }

  OpenAlAudioDevice* device_ = nullptr;
  Transform* listener_ = nullptr;
};

TEST_F(LoopbackTest, MixerGroupsScaleWhatIsHeardByTheirDecibels) {
  EXPECT_LT(Listen().Both(), 1e-5f) << "silence before anything plays";
  AudioSource& effect = Speaker();
  effect.Play();
  float full = Listen().Both();
  ASSERT_GT(full, 0.05f);

  // A level in decibels is 20 times the base-10 logarithm of the gain: -6.0206 halves the
  // amplitude, -20 leaves a tenth and -80 a ten-thousandth.
  AudioMixer::Main().SetFloat(AudioMixer::SFX_VOLUME, -6.0206f);
  EXPECT_NEAR(Listen().Both() / full, 0.5f, 0.03f);
  AudioMixer::Main().SetFloat(AudioMixer::SFX_VOLUME, -20);
  EXPECT_NEAR(Listen().Both() / full, 0.1f, 0.01f);
  AudioMixer::Main().SetFloat(AudioMixer::SFX_VOLUME, -80);
  EXPECT_LT(Listen().Both(), 1e-4f);

  // Music has its own group.
  AudioSource& music = Speaker();
  music.outputAudioMixerGroup = AudioMixer::MUSIC_VOLUME;
  music.Play();
  // The effect is still playing at -80 decibels, so the level heard is the music's alone and
  // matches the same tone at full gain.
  EXPECT_NEAR(Listen().Both() / full, 1, 0.05f);
}

TEST_F(LoopbackTest, PositionalSoundsComeFromTheirSideAndFadeWithDistance) {
  // The listener looks along +z, so +x is on its right.
  AudioSource& right = Speaker({3, 0, 0}, 1);
  right.minDistance = 1;
  right.Play();
  Levels near = Listen();
  EXPECT_GT(near.right, near.left * 2);

  // Turned around, the same sound is on the left.
  listener_->localRotation = Quaternion::Euler(0, 180, 0);
  Levels turned = Listen();
  EXPECT_GT(turned.left, turned.right * 2);

  // The listener is still turned around, which does not matter for the level of both sides
  // together. Ten times the distance must leave less than a fifth.
  right.transform().localPosition = {30, 0, 0};
  EXPECT_LT(Listen().Both(), near.Both() * 0.2f);
}

TEST_F(LoopbackTest, StoppedAndDisabledSourcesFallSilentAndFreeTheirVoices) {
  AudioSource& source = Speaker();
  source.Play();
  ASSERT_GT(Listen().Both(), 0.05f);
  source.Stop();
  EXPECT_LT(Listen().Both(), 1e-4f);
  EXPECT_EQ(device_->ActiveVoices(), 0);

  source.Play();
  ASSERT_GT(Listen().Both(), 0.05f);
  source.gameObject().SetActive(false);
  EXPECT_LT(Listen().Both(), 1e-4f);
  EXPECT_FALSE(source.IsPlaying());

  // A short clip ends by itself and its voice is collected.
  source.gameObject().SetActive(true);
  source.loop = false;
  source.clip = AudioClip::Tone("blip", 880, 0.05f, 0.5f, RATE);
  source.Play();
  Listen();
  // One Listen renders about 0.15 seconds, well past the 0.05 second clip. The further frames give
  // the engine time to notice the end and release the voice.
  for (int i = 0; i < 10; ++i) Listen();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(device_->ActiveVoices(), 0);
}

}  // namespace
}  // namespace engine
