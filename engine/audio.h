#pragma once
// Sound: clips made in code, a mixer of named groups set in decibels, and the device that
// plays voices. Headless runs, servers and machines without a sound card use the null
// device; the windowed game installs the OpenAL one. Sources and the listener live in
// audio_source.h.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

// Mono PCM, samples in -1..1.
class AudioClip {
 public:
  std::string name;
  std::vector<float> samples;
  int frequency = 44100;

  AudioClip(std::string name_, std::vector<float> samples_, int frequency_);
  uint64_t Id() const { return id_; }
  // Seconds.
  float Length() const;

  // A sine tone with short fades at both ends so it starts and stops without a click.
  static std::shared_ptr<AudioClip> Tone(std::string name, float hertz, float seconds, float amplitude = 0.5f,
                                         int frequency = 44100);

 private:
  uint64_t id_;
};

// The groups every source plays through; each has one exposed parameter in decibels.
class AudioMixer {
 public:
  static constexpr const char* MUSIC_VOLUME = "MusicVolume";
  static constexpr const char* SFX_VOLUME = "SFXVolume";
  // At or below this a group is silent.
  static constexpr float SILENT_DB = -80.0f;
  static constexpr float MAX_DB = 20.0f;

  static AudioMixer& Main();

  AudioMixer();
  // False (and a warning) for a parameter the mixer does not expose.
  bool SetFloat(const std::string& parameter, float decibels);
  bool GetFloat(const std::string& parameter, float& decibels) const;
  // Linear gain of a group; an unknown group plays at full gain.
  float Gain(const std::string& parameter) const;

  static float DecibelsToGain(float decibels);

 private:
  std::map<std::string, float> decibels_;
};

// How one voice plays; gain already includes the source's volume and its mixer group.
struct VoiceSettings {
  Vector3 position;
  float gain = 1;
  float pitch = 1;
  bool loop = false;
  // Positional (3-D) voices fade with distance from the listener; others play flat.
  bool spatial = false;
  float minDistance = 1;
  float maxDistance = 500;
};

class AudioDevice {
 public:
  using Voice = uint32_t;
  static constexpr Voice NO_VOICE = 0;

  virtual ~AudioDevice() = default;
  // False for the null device: nothing is heard.
  virtual bool IsAudible() const = 0;
  virtual Voice Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) = 0;
  virtual void Update(Voice voice, const VoiceSettings& settings) = 0;
  virtual void Stop(Voice voice) = 0;
  virtual void SetListener(Vector3 position, Quaternion rotation) = 0;
  // Once a frame: releases what finished playing.
  virtual void Collect() = 0;
};

class NullAudioDevice : public AudioDevice {
 public:
  bool IsAudible() const override { return false; }
  Voice Play(const std::shared_ptr<const AudioClip>&, const VoiceSettings&) override { return NO_VOICE; }
  void Update(Voice, const VoiceSettings&) override {}
  void Stop(Voice) override {}
  void SetListener(Vector3, Quaternion) override {}
  void Collect() override {}
};

// The device in use; the null device until the windowed game installs a real one.
class Audio {
 public:
  static AudioDevice& Device();
  // Null restores the null device.
  static void SetDevice(std::unique_ptr<AudioDevice> device);
};

}  // namespace engine
