#pragma once
// Music made in code. A theme describes one loop (tempo, key, chords and a few voices) and
// renders into a clip whose end runs straight into its start. Themes are data under
// assets/Music/; a theme always renders to the same samples, so nothing here draws from
// engine::Random.
//
//   {"tempo": 112, "beatsPerBar": 4, "bars": 16, "key": "D", "scale": "major",
//    "chords": [1, 5, 6, 4], "barsPerChord": 1, "sevenths": false,
//    "echo": {"beats": 0.75, "feedback": 0.3, "level": 0.4},
//    "voices": [{"instrument": "pad", "wave": "saw", "octave": 4, "gain": 0.2, ...}, ...]}
//
// Instruments: "pad", "bass", "arpeggio", "lead", and the drums "kick", "snare", "hat",
// "shaker", "tom", "wood". Waves: "sine", "triangle", "saw", "square", "organ". Keys "C"
// to "B" with "#" or "b"; scales "major", "minor", "dorian", "phrygian", "lydian",
// "mixolydian", "harmonicMinor", "phrygianDominant".
//
// Voice patterns are one bar of evenly spaced steps:
//   bass      "x" root, "f" fifth, "o" octave up, "-" holds, "." rests
//   arpeggio  "0".."9" chord tone from the lowest (past the chord's size climbs an octave)
//   lead      "x" a note of the melody, "-" holds, "." rests
//   drums     "x" a hit, "o" a soft hit
// The pad needs no pattern: it holds each chord.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio.h"

namespace engine {

struct MusicVoice {
  enum class Instrument { Pad, Bass, Arpeggio, Lead, Kick, Snare, Hat, Shaker, Tom, Wood };
  enum class Wave { Sine, Triangle, Saw, Square, Organ };

  Instrument instrument = Instrument::Pad;
  Wave wave = Wave::Sine;
  // 0..1 before the whole loop is levelled.
  float gain = 0.5f;
  // The octave of the voice's lowest notes; 4 holds middle C.
  int octave = 4;
  std::string pattern;
  // Seconds: the attack rises to full, decay and release are how long a note takes to die
  // away (by 60 dB) while held and once let go; sustain is the level (0..1) a held note
  // settles to.
  float attack = 0.01f;
  float decay = 0.3f;
  float sustain = 0.5f;
  float release = 0.2f;
  // Hertz of a gentle low-pass, so no voice turns shrill.
  float cutoff = 2000;
  // Cents sharp of a second oscillator that thickens the sound; 0 for one oscillator.
  float detune = 0;
  // Cents of vibrato, faded in over each held note.
  float vibrato = 0;
  // Share (0..1) of the voice sent to the echo.
  float echo = 0;

  bool IsPercussion() const { return instrument >= Instrument::Kick; }
};

struct MusicTheme {
  std::string name;
  float tempo = 100;
  int beatsPerBar = 4;
  int bars = 16;
  // Pitch class of the tonic: 0 is C.
  int key = 0;
  // Semitones above the tonic, seven notes.
  std::vector<int> scale;
  // Scale degrees from 1, each held for barsPerChord bars, cycling through the loop.
  std::vector<int> chords;
  int barsPerChord = 1;
  bool sevenths = false;
  float echoBeats = 0.75f;
  float echoFeedback = 0.3f;
  float echoLevel = 0.4f;
  std::vector<MusicVoice> voices;
  // Drives the melody and the small variations of timing; taken from the description.
  std::uint64_t seed = 0;

  float BeatSeconds() const { return 60.0f / tempo; }
  float Seconds() const { return BeatSeconds() * static_cast<float>(beatsPerBar * bars); }

  // Empty, after a warning naming the theme and what is wrong, for a description that
  // cannot play as written.
  static std::optional<MusicTheme> Parse(const nlohmann::json& data, std::string_view name);
};

class Music {
 public:
  static constexpr int SAMPLE_RATE = 44100;
  static constexpr float MIN_SECONDS = 1;
  static constexpr float MAX_SECONDS = 60;
  // Loops are levelled to this loudness (RMS) unless that would push a sample past PEAK.
  static constexpr float LOUDNESS = 0.14f;
  static constexpr float PEAK = 0.89f;

  // The theme at a resource path ("Music/Hills") as a looping clip. Rendered on first use
  // and kept while its description stays the same; a missing or broken theme logs a
  // warning naming it and gives silence.
  static std::shared_ptr<AudioClip> Theme(std::string_view path);
  // A theme as Parse makes it.
  static std::shared_ptr<AudioClip> Render(const MusicTheme& theme);
  // One second of nothing, so a source still plays (and loops) without a sound.
  static std::shared_ptr<AudioClip> Silence(std::string name);
  static void ClearCache();
};

}  // namespace engine
