/*
 * Ramps the volume of the audio source on its own object up or down in a straight line, then
 * removes itself. Start begins the timing at once, or Update polls waitForAds until it returns
 * true; then waitBeforeStart has to pass before the ramp runs.
 */
#include "menu/fade_in_audio_source.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/time.h"
#include "foundation/my_engine.h"

namespace menu {

void FadeInAudioSource::Attach(engine::AudioSource& source, bool fadeIn, float seconds) {
  auto& fade = source.gameObject().AddComponent<FadeInAudioSource>();
  fade.fadeIn = fadeIn;
  fade.fadeInTime = seconds;
}

void FadeInAudioSource::Install() { foundation::MyEngine::SetAudioFade(&FadeInAudioSource::Attach); }

void FadeInAudioSource::Start() {
  audioSource = GetComponent<engine::AudioSource>();
  if (waitForAds)
    SetVolume(fadeIn ? 0.0f : 1.0f);
  else
    RealStart();
}

void FadeInAudioSource::RealStart() {
  time = engine::Time::time;
  started = true;
}

void FadeInAudioSource::Update(float) {
  if (!started) {
    if (waitForAds && waitForAds()) RealStart();
    if (!started) return;
  }
  if (!waited) {
    if (engine::Time::time - time <= waitBeforeStart) return;
    // The same field now times the ramp, so the wait is not counted as part of it.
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
  // One second into a four-second fade gives 0.25 going in and 0.75 going out.
  SetVolume(fadeIn ? elapsed / fadeInTime : (fadeInTime - elapsed) / fadeInTime);
}

void FadeInAudioSource::SetVolume(float volume) {
  if (audioSource) audioSource->volume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace menu
