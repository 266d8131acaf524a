/*
 * Drives the volume in stages from Update: waiting for RealStart, then the delay, then a linear
 * ramp that ends by destroying the component. The time field serves twice, first marking the start
 * of the delay and then the start of the fade.
 */
#include "foundation/fade_audio.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/time.h"

namespace foundation {

void FadeAudio::Start() {
  audioSource = GetComponent<engine::AudioSource>();
  if (waitForAds)
    SetVolume(fadeIn ? 0.0f : 1.0f);
  else
    RealStart();
}

void FadeAudio::RealStart() {
  time = engine::Time::time;
  started = true;
}

void FadeAudio::Update(float) {
  if (!started) {
    if (waitForAds && waitForAds()) RealStart();
    if (!started) return;
  }
  if (!waited) {
    if (engine::Time::time - time <= waitBeforeStart) return;
    time = engine::Time::time;
    waited = true;
  }
  auto elapsed = static_cast<float>(engine::Time::time - time);
  // A zero-length fade jumps straight to its end instead of dividing by zero.
  if (fadeInTime <= 0 || elapsed > fadeInTime) {
    SetVolume(fadeIn ? 1.0f : 0.0f);
    Destroy(this);
    return;
  }
  // With fadeInTime 4, one second in gives 0.25 when fading in and 0.75 when fading out.
  SetVolume(fadeIn ? elapsed / fadeInTime : (fadeInTime - elapsed) / fadeInTime);
}

void FadeAudio::SetVolume(float volume) {
  if (audioSource) audioSource->volume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace foundation
