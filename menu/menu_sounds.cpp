/*
 * Supplies the menu's theme, fetched by name, and a click computed sample by sample.
 */
#include "menu/menu_sounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math.h"
#include "engine/music.h"

namespace menu {

std::shared_ptr<engine::AudioClip> MenuMusic() { return engine::Music::Theme("Music/Menu"); }

std::shared_ptr<engine::AudioClip> ClickSound() {
  constexpr int RATE = 44100;
  constexpr float SECONDS = 0.06f;
  std::vector<float> samples(static_cast<size_t>(SECONDS * RATE));
  float phase = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    float t = static_cast<float>(i) / RATE;
    float pitch = 900.0f + 900.0f * std::exp(-t * 60.0f);
    // Summed step by step because the pitch falls from 1800 towards 900 Hz; this keeps the wave
    // free of jumps.
    phase += 2.0f * engine::PI * pitch / RATE;
    // A 1.5 ms rise avoids a pop; the decay leaves about 1.5% at the end.
    float envelope = std::min(t / 0.0015f, 1.0f) * std::exp(-t * 70.0f);
    samples[i] = 0.5f * envelope * (std::sin(phase) + 0.3f * std::sin(2.0f * phase));
  }
  return std::make_shared<engine::AudioClip>("Click", std::move(samples), RATE);
}

}  // namespace menu
