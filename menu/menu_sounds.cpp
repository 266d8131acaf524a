#include "menu/menu_sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/math.h"

namespace menu {
namespace {

constexpr int RATE = 44100;
constexpr float BEAT = 60.0f / 92.0f;
constexpr int BEATS_PER_CHORD = 4;

float Frequency(int midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69) / 12.0f); }

struct Chord {
  int bass;
  std::array<int, 3> tones;
};

// Am, F, C, G: a minor key with a lift at the end, so the loop pulls back to its start.
constexpr std::array<Chord, 4> PROGRESSION{{
    {45, {57, 60, 64}},
    {41, {53, 57, 60}},
    {48, {55, 60, 64}},
    {43, {55, 59, 62}},
}};

// Adds one note to a looping buffer; its tail wraps round to the start, which is what
// makes the loop seamless.
template <class Voice>
void AddNote(std::vector<float>& buffer, float start, float seconds, Voice voice) {
  auto first = static_cast<size_t>(start * RATE);
  auto count = static_cast<size_t>(seconds * RATE);
  for (size_t i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / RATE;
    buffer[(first + i) % buffer.size()] += voice(t);
  }
}

void Normalize(std::vector<float>& samples, float peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  if (loudest > 0)
    for (float& s : samples) s *= peak / loudest;
}

}  // namespace

std::shared_ptr<engine::AudioClip> MenuMusic() {
  const float chordLength = BEAT * BEATS_PER_CHORD;
  const float length = chordLength * PROGRESSION.size();
  std::vector<float> samples(static_cast<size_t>(length * RATE), 0.0f);
  constexpr float TAU = 2.0f * engine::PI;

  for (size_t c = 0; c < PROGRESSION.size(); ++c) {
    const Chord& chord = PROGRESSION[c];
    float start = chordLength * static_cast<float>(c);

    // A warm pad: two slightly detuned sines per tone, swelling in and out.
    for (int tone : chord.tones) {
      float f = Frequency(tone);
      AddNote(samples, start, chordLength + 0.6f, [=](float t) {
        float swell = std::min(t / 0.5f, 1.0f) * std::exp(-std::max(0.0f, t - chordLength) * 5.0f);
        float body = std::sin(TAU * f * t) + 0.6f * std::sin(TAU * f * 1.004f * t) +
                     0.15f * std::sin(TAU * 2 * f * t);
        return 0.05f * swell * body;
      });
    }
    // Bass on the first and third beat.
    for (int beat : {0, 2}) {
      float f = Frequency(chord.bass);
      AddNote(samples, start + beat * BEAT, BEAT * 2, [=](float t) {
        float envelope = std::min(t / 0.01f, 1.0f) * std::exp(-t * 2.2f);
        return 0.22f * envelope * (std::sin(TAU * f * t) + 0.3f * std::sin(TAU * 2 * f * t));
      });
    }
    // A plucked arpeggio in eighths, an octave up.
    const std::array<int, 8> pattern{0, 1, 2, 1, 0, 1, 2, 1};
    for (size_t step = 0; step < pattern.size(); ++step) {
      float f = Frequency(chord.tones[pattern[step]] + 12);
      float accent = step % 2 == 0 ? 1.0f : 0.7f;
      AddNote(samples, start + step * BEAT / 2, 0.9f, [=](float t) {
        float envelope = std::min(t / 0.004f, 1.0f) * std::exp(-t * 6.0f);
        return 0.07f * accent * envelope * (std::sin(TAU * f * t) + 0.25f * std::sin(TAU * 3 * f * t));
      });
    }
    // A distant drum on the downbeat, like far-off artillery.
    AddNote(samples, start, 0.8f, [=](float t) {
      float pitch = 48.0f + 50.0f * std::exp(-t * 18.0f);
      return 0.3f * std::exp(-t * 7.0f) * std::sin(TAU * pitch * t);
    });
  }
  Normalize(samples, 0.6f);
  return std::make_shared<engine::AudioClip>("Menu Music", std::move(samples), RATE);
}

std::shared_ptr<engine::AudioClip> ClickSound() {
  constexpr float SECONDS = 0.06f;
  std::vector<float> samples(static_cast<size_t>(SECONDS * RATE));
  float phase = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    float t = static_cast<float>(i) / RATE;
    float pitch = 900.0f + 900.0f * std::exp(-t * 60.0f);
    phase += 2.0f * engine::PI * pitch / RATE;
    float envelope = std::min(t / 0.0015f, 1.0f) * std::exp(-t * 70.0f);
    samples[i] = 0.5f * envelope * (std::sin(phase) + 0.3f * std::sin(2.0f * phase));
  }
  return std::make_shared<engine::AudioClip>("Click", std::move(samples), RATE);
}

}  // namespace menu
