#pragma once
// A sound attached to an object, and the ear of the scene. A source keeps its own
// playback clock, so whether it is playing reads the same with or without a sound card.
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/registered.h"

namespace engine {

class AudioSource : public Behaviour, public Registered<AudioSource> {
 public:
  std::shared_ptr<AudioClip> clip;
  // 0..1; values outside are held to it.
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;
  // 0 plays flat (music, the interface), 1 fully positional; in between counts as positional
  // from 0.5.
  float spatialBlend = 0;
  // Full loudness up to minDistance, then falling with distance until maxDistance.
  float minDistance = 1;
  float maxDistance = 500;
  // The mixer group, by its exposed parameter: "SFXVolume" or "MusicVolume".
  std::string outputAudioMixerGroup = AudioMixer::SFX_VOLUME;

  ~AudioSource() override;

  // From the start of the clip; a source without a clip stays silent.
  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  // Seconds into the clip.
  float PlaybackTime() const { return position_; }

  void Awake() override;
  void Update(float deltaTime) override;
  void OnDestroy() override;

  // What the device is told: volume times the group's gain, position, distances.
  VoiceSettings CurrentSettings() const;

 private:
  friend class AudioListener;
  AudioDevice::Voice voice_ = AudioDevice::NO_VOICE;
  bool playing_ = false;
  float position_ = 0;
};

class AudioListener : public Behaviour, public Registered<AudioListener> {
 public:
  // Once a frame after the behaviours (the windowed game's loop): places the device's
  // listener at the first enabled listener, or else at the main camera, and silences the
  // sources whose object was deactivated or disabled.
  static void UpdateAudio();
};

}  // namespace engine
