/*
 * Plays a clip through the shared audio device while each source keeps its own playback clock,
 * which runs and ends the sound even when no voice was given. Starting, updating and stopping
 * share the voice handle, the playing flag and the position. The listener pass then places the
 * ear, stops inactive sources and lets the device collect.
 */
#include "engine/audio_source.h"

#include "engine/camera.h"
#include "engine/time.h"

namespace engine {

AudioSource::~AudioSource() { Stop(); }

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDestroy() { Stop(); }

VoiceSettings AudioSource::CurrentSettings() const {
  VoiceSettings settings;
  settings.position = transform().Position();
  settings.gain = mute ? 0.0f : Clamp01(volume) * AudioMixer::Main().Gain(outputAudioMixerGroup);
  settings.pitch = std::max(pitch, 0.01f);
  settings.loop = loop;
  settings.spatial = spatialBlend >= 0.5f;
  settings.minDistance = std::max(minDistance, 0.01f);
  // Never below the minimum: distances of 10 and 5 become 10 and 10.
  settings.maxDistance = std::max(maxDistance, settings.minDistance);
  return settings;
}

void AudioSource::Play() {
  // Ends the earlier voice before its handle is overwritten; without a usable clip the source then
  // stays stopped.
  Stop();
  if (!clip || clip->samples.empty()) return;
  playing_ = true;
  position_ = 0;
  voice_ = Audio::Device().Play(clip, CurrentSettings());
}

void AudioSource::Stop() {
  if (voice_ != AudioDevice::NO_VOICE) Audio::Device().Stop(voice_);
  voice_ = AudioDevice::NO_VOICE;
  playing_ = false;
  position_ = 0;
}

void AudioSource::Update(float) {
  if (!playing_) return;
  // Sound runs in real time whatever the time scale.
  position_ += Time::unscaledDeltaTime * std::max(pitch, 0.01f);
  float length = clip ? clip->Length() : 0;
  if (position_ >= length) {
    if (!loop || length <= 0) {
      Stop();
      return;
    }
    // Keeps the overshoot: a 2 s loop reaching 2.1 goes on from 0.1.
    position_ = std::fmod(position_, length);
  }
  if (voice_ != AudioDevice::NO_VOICE) Audio::Device().Update(voice_, CurrentSettings());
}

void AudioListener::UpdateAudio() {
  AudioDevice& device = Audio::Device();
  const Transform* ear = nullptr;
  for (AudioListener* listener : AudioListener::All())
    if (listener->IsActiveAndEnabled() && !listener->IsDestroying()) {
      ear = &listener->transform();
      break;
    }
  if (!ear)
    if (Camera* camera = Camera::Main()) ear = &camera->transform();
  if (ear) device.SetListener(ear->Position(), ear->Rotation());
  for (AudioSource* source : AudioSource::All())
    if (source->playing_ && !source->IsActiveAndEnabled()) source->Stop();
  device.Collect();
}

}  // namespace engine
