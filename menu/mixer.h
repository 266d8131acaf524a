#pragma once
// Maps the user's music and sound-effect volumes (0 to 100) onto the mixer's two groups,
// in decibels: volume × 0.8 − 80, so 0 is silence (−80 dB) and 100 is full level (0 dB).
#include "engine/audio.h"
#include "engine/behaviour.h"

namespace menu {

class Mixer : public engine::Behaviour {
 public:
  engine::AudioMixer* audioMixer = &engine::AudioMixer::Main();
  // The options panel's sliders, 0 to 100.
  int musicSlider = 100;
  int sfxSlider = 100;
  // Slider values at the last mute.
  int saveMusic = 0;
  int saveSFX = 0;

  static float VolumeToDecibels(int volume);

  // Sets both groups (and the sliders) from the saved settings.
  void Start() override;
  // Slider changes: the group follows, and the settings take the value (stored later,
  // when the options panel closes).
  void SetMusicVolume(int volume);
  void SetSFXVolume(int volume);
  void MuteMusic();
  void MuteSFX();
};

}  // namespace menu
