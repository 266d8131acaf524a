/*
 * Synthesizes tones, keeps the mixer's levels and owns the one installed audio device. Levels are
 * stored in decibels, limited when set and turned into linear gain only when asked for. The mixer
 * and the device are function-local statics, created on first use, so callers need no set-up
 * order.
 */
#include "engine/audio.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/log.h"

namespace engine {
namespace {

uint64_t NextClipId() {
  // The counter is atomic, so clips made on different threads still get different ids; the first
  // is 1.
  static std::atomic<uint64_t> next{1};
  return next++;
}

std::unique_ptr<AudioDevice>& Installed() {
  static std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>();
  return device;
}

}  // namespace

// A frequency below 1 becomes 1, which keeps Length from dividing by zero.
AudioClip::AudioClip(std::string name_, std::vector<float> samples_, int frequency_)
    : name(std::move(name_)), samples(std::move(samples_)), frequency(std::max(frequency_, 1)), id_(NextClipId()) {}

float AudioClip::Length() const { return static_cast<float>(samples.size()) / frequency; }

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float hertz, float seconds, float amplitude,
                                           int frequency) {
  size_t count = static_cast<size_t>(std::max(seconds, 0.0f) * frequency);
  // At 44100 Hz this is 220 samples. The cap at half the clip keeps the fades from overlapping;
  // with one sample or none the fade is 0 and neither division below runs.
  size_t fade = std::min<size_t>(frequency / 200, count / 2);  // 5 ms
  std::vector<float> samples(count);
  for (size_t i = 0; i < count; ++i) {
    float envelope = 1;
    if (i < fade) envelope = static_cast<float>(i) / fade;
    else if (i >= count - fade) envelope = static_cast<float>(count - 1 - i) / fade;
    samples[i] = amplitude * envelope * std::sin(2 * PI * hertz * i / frequency);
  }
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), frequency);
}

AudioMixer& AudioMixer::Main() {
  static AudioMixer mixer;
  return mixer;
}

AudioMixer::AudioMixer() : decibels_{{MUSIC_VOLUME, 0.0f}, {SFX_VOLUME, 0.0f}} {}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
  auto it = decibels_.find(parameter);
  if (it == decibels_.end()) {
    Log::Warning("Audio mixer has no parameter " + parameter);
    return false;
  }
  // NaN is caught before the clamp, since it compares false with both limits.
  it->second = std::isnan(decibels) ? SILENT_DB : Clamp(decibels, SILENT_DB, MAX_DB);
  return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
  auto it = decibels_.find(parameter);
  if (it == decibels_.end()) return false;
  decibels = it->second;
  return true;
}

float AudioMixer::Gain(const std::string& parameter) const {
  auto it = decibels_.find(parameter);
  return it == decibels_.end() ? 1.0f : DecibelsToGain(it->second);
}

float AudioMixer::DecibelsToGain(float decibels) {
  // Written as a negation so that NaN also gives silence.
  if (!(decibels > SILENT_DB)) return 0.0f;
  // 0 dB gives a gain of 1, 20 dB gives 10 and -20 dB gives 0.1.
  return std::pow(10.0f, std::min(decibels, MAX_DB) / 20.0f);
}

AudioDevice& Audio::Device() { return *Installed(); }

// The previous device is destroyed here, so references obtained earlier from Device() must not be
// used afterwards.
void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
  Installed() = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

}  // namespace engine
