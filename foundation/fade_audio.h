#pragma once
// Fades the sound source on the same object in (0 → 1) or out (1 → 0) over fadeInTime
// seconds of engine time, after an optional delay, and then removes itself.
#include <functional>

#include "engine/audio_source.h"
#include "engine/behaviour.h"

namespace foundation {

class FadeAudio : public engine::Behaviour {
 public:
  float waitBeforeStart = 0;
  float fadeInTime = 1;
  bool fadeIn = true;
  // When set, the fade holds its starting volume until this reports the advertisement
  // phase over.
  std::function<bool()> waitForAds;

  void Start() override;
  void Update(float deltaTime) override;
  // Starts the fade now.
  void RealStart();

 private:
  void SetVolume(float volume);

  engine::AudioSource* audioSource = nullptr;
  double time = 0;
  bool started = false;
  bool waited = false;
};

}  // namespace foundation
