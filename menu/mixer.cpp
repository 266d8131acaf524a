/*
 * Keeps sliders, mixer groups and settings in step. The setters clamp a volume, apply it in
 * decibels and store it in the settings, while muting only silences the group and notes the
 * slider's value.
 */
#include "menu/mixer.h"

#include <algorithm>

#include "foundation/game_info.h"

namespace menu {

// For example, 50 gives 50 × 0.8 − 80 = −40 dB, and −5 counts as 0 and gives −80 dB.
float Mixer::VolumeToDecibels(int volume) {
  // A hand-edited settings file could hold anything; +320 dB is not a volume.
  return static_cast<float>(std::clamp(volume, 0, 100)) * 0.8f - 80.0f;
}

void Mixer::Start() {
  const auto& config = foundation::GameInfo::GetGameConfig();
  musicSlider = std::clamp(config.musicVolume, 0, 100);
  sfxSlider = std::clamp(config.sfxVolume, 0, 100);
  audioMixer->SetFloat(engine::AudioMixer::MUSIC_VOLUME, VolumeToDecibels(musicSlider));
  audioMixer->SetFloat(engine::AudioMixer::SFX_VOLUME, VolumeToDecibels(sfxSlider));
}

void Mixer::SetMusicVolume(int volume) {
  musicSlider = std::clamp(volume, 0, 100);
  audioMixer->SetFloat(engine::AudioMixer::MUSIC_VOLUME, VolumeToDecibels(musicSlider));
  foundation::GameInfo::GetGameConfig().musicVolume = musicSlider;
}

void Mixer::SetSFXVolume(int volume) {
  sfxSlider = std::clamp(volume, 0, 100);
  audioMixer->SetFloat(engine::AudioMixer::SFX_VOLUME, VolumeToDecibels(sfxSlider));
  foundation::GameInfo::GetGameConfig().sfxVolume = sfxSlider;
}

// Slider and settings keep their value, so a later SetMusicVolume(saveMusic) brings the old level
// back.
void Mixer::MuteMusic() {
  saveMusic = musicSlider;
  audioMixer->SetFloat(engine::AudioMixer::MUSIC_VOLUME, engine::AudioMixer::SILENT_DB);
}

void Mixer::MuteSFX() {
  saveSFX = sfxSlider;
  audioMixer->SetFloat(engine::AudioMixer::SFX_VOLUME, engine::AudioMixer::SILENT_DB);
}

}  // namespace menu
