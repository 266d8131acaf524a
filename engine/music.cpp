#include "engine/music.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/math.h"
#include "engine/resources.h"

namespace engine {
namespace {

using Instrument = MusicVoice::Instrument;
using Wave = MusicVoice::Wave;

constexpr int RATE = Music::SAMPLE_RATE;
constexpr float TAU = 2 * PI;
constexpr int TABLE_SIZE = 2048;
// Notes are made at half the clip's rate and stretched to it: their low-pass leaves next to
// nothing that high, the stretching's images land above 19 kHz, and it halves the work.
constexpr int TONE_RATE = RATE / 2;
// Harmonics stop below half the notes' rate, so high notes never fold back as hiss.
constexpr float HIGHEST_HARMONIC = 10000;
// Last moments of every note and hit, faded out so nothing ends with a click.
constexpr float END_FADE_SECONDS = 0.005f;
// A released note stops once it has faded to this level (-60 dB).
constexpr float INAUDIBLE = 0.001f;
constexpr float VIBRATO_HERTZ = 5.5f;
constexpr float VIBRATO_ONSET_SECONDS = 0.4f;
// Timing and loudness wobble of played notes, so repeats are not machine-exact.
constexpr float TIMING_SPREAD_SECONDS = 0.004f;
constexpr float LOUDNESS_SPREAD = 0.12f;

// The theme's own generator (splitmix64), so rendering never moves the game's random stream.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // [0, 1)
  float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
  float Signed() { return Unit() * 2 - 1; }
  int Below(int count) { return static_cast<int>(Next() % static_cast<std::uint64_t>(count)); }

 private:
  std::uint64_t state_;
};

// Two one-pole low-passes in a row: a soft 12 dB an octave roll-off.
class LowPass {
 public:
  explicit LowPass(float cutoff) : k_(1 - std::exp(-TAU * cutoff / RATE)) {}
  float operator()(float input) {
    first_ += k_ * (input - first_);
    second_ += k_ * (first_ - second_);
    return second_;
  }

 private:
  float k_, first_ = 0, second_ = 0;
};

float Hertz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69) / 12.0f); }

float HarmonicAmplitude(Wave wave, int n) {
  switch (wave) {
    case Wave::Sine: return n == 1 ? 1.0f : 0.0f;
    case Wave::Triangle: return n % 2 == 0 ? 0.0f : ((n / 2) % 2 == 0 ? 1.0f : -1.0f) / static_cast<float>(n * n);
    case Wave::Saw: return 1.0f / static_cast<float>(n);
    case Wave::Square: return n % 2 == 0 ? 0.0f : 1.0f / static_cast<float>(n);
    case Wave::Organ:
      switch (n) {
        case 1: return 1.0f;
        case 2: return 0.5f;
        case 3: return 0.2f;
        case 4: return 0.25f;
        case 8: return 0.1f;
        default: return 0.0f;
      }
  }
  return 0;
}

// One period of a note: the wave's harmonics up to what the sample rate can carry, each
// already softened by the voice's low-pass. A steady pitch makes the filter exactly that
// weighting, which is far cheaper than filtering sample by sample.
std::vector<float> WaveTable(Wave wave, float hertz, float cutoff) {
  int harmonics = std::clamp(static_cast<int>(HIGHEST_HARMONIC / hertz), 1, 48);
  std::vector<double> table(TABLE_SIZE, 0.0);
  for (int n = 1; n <= harmonics; ++n) {
    double ratio = n * hertz / cutoff;
    double amplitude = HarmonicAmplitude(wave, n) / std::sqrt(1 + ratio * ratio * ratio * ratio);
    if (amplitude == 0) continue;
    // A turning phasor instead of a sine per entry.
    const double turnCosine = std::cos(TAU * n / TABLE_SIZE), turnSine = std::sin(TAU * n / TABLE_SIZE);
    double sine = 0, cosine = 1;
    for (double& value : table) {
      value += amplitude * sine;
      double turned = sine * turnCosine + cosine * turnSine;
      cosine = cosine * turnCosine - sine * turnSine;
      sine = turned;
    }
  }
  std::vector<float> single(table.begin(), table.end());
  single.push_back(single.front());
  return single;
}

// Each note's table, made the first time a voice plays it.
class Tables {
 public:
  Tables(Wave wave, float cutoff) : wave_(wave), cutoff_(cutoff) {}
  const std::vector<float>& Note(int midiNote) {
    auto found = tables_.find(midiNote);
    if (found == tables_.end())
      found = tables_.emplace(midiNote, WaveTable(wave_, Hertz(static_cast<float>(midiNote)), cutoff_)).first;
    return found->second;
  }

 private:
  Wave wave_;
  float cutoff_;
  std::map<int, std::vector<float>> tables_;
};

// One or more pitches that start, hold and fade together: a pad's chord shares its
// envelope, which is both how it should sound and far cheaper to render.
struct Note {
  double start;
  double held;
  std::vector<int> midiNotes;
  float loudness;
};

// A place in a loop of `length` samples at `rate`, `seconds` in (either way round).
std::size_t Wrap(double seconds, int rate, std::size_t length) {
  auto samples = static_cast<long long>(length);
  long long index = std::llround(seconds * rate) % samples;
  return static_cast<std::size_t>(index < 0 ? index + samples : index);
}

// Adds `sound` scaled by `gain` into a loop from `first`; what runs past the end carries
// on from the start, which is what makes the loop seamless.
void AddWrapped(std::vector<float>& loop, std::size_t first, const std::vector<float>& sound, float gain) {
  const std::size_t count = std::min(sound.size(), loop.size());
  const std::size_t beforeEnd = std::min(count, loop.size() - first);
  for (std::size_t i = 0; i < beforeEnd; ++i) loop[first + i] += sound[i] * gain;
  for (std::size_t i = beforeEnd; i < count; ++i) loop[i - beforeEnd] += sound[i] * gain;
}

// The loop being rendered: a dry mix and what is sent on to the echo. Its length is even,
// so a voice made at half the rate fits it exactly.
class Mix {
 public:
  explicit Mix(std::size_t halfLength) : dry(2 * halfLength, 0.0f), send(2 * halfLength, 0.0f) {}
  std::size_t Length() const { return dry.size(); }

  void Add(double seconds, const std::vector<float>& sound, float gain, float echo) {
    std::size_t first = Wrap(seconds, RATE, Length());
    AddWrapped(dry, first, sound, gain);
    if (echo > 0) AddWrapped(send, first, sound, gain * echo);
  }
  // A whole voice made at the notes' rate, stretched to the clip's with a straight line
  // between neighbours; the last sample leads into the first.
  void AddStretched(const std::vector<float>& voice, float echo) {
    Stretch(voice, dry, 1);
    if (echo > 0) Stretch(voice, send, echo);
  }

  std::vector<float> dry, send;

 private:
  static void Stretch(const std::vector<float>& voice, std::vector<float>& into, float gain) {
    static_assert(RATE == 2 * TONE_RATE);
    for (std::size_t i = 0; i < voice.size(); ++i) {
      float next = voice[i + 1 < voice.size() ? i + 1 : 0];
      into[2 * i] += gain * voice[i];
      into[2 * i + 1] += gain * 0.5f * (voice[i] + next);
    }
  }
};

// How loud a note is, sample by sample: a smooth rise, a decay towards the sustain level
// while held, then the release. Ends where the note falls silent.
std::vector<float> Envelope(const MusicVoice& voice, std::size_t held, std::size_t longest) {
  const float perSample = 1.0f / (voice.attack * TONE_RATE);
  const float decayFactor = std::pow(INAUDIBLE, 1.0f / (voice.decay * TONE_RATE));
  const float releaseFactor = std::pow(INAUDIBLE, 1.0f / (voice.release * TONE_RATE));
  std::vector<float> shape(std::min(held + static_cast<std::size_t>(voice.release * TONE_RATE) + 1, longest));
  const std::size_t holding = std::min(held, shape.size());
  float decaying = 1, level = 0;
  std::size_t i = 0;
  for (; i < holding; ++i) {
    float x = std::min(static_cast<float>(i) * perSample, 1.0f);
    level = x * x * (3 - 2 * x) * (voice.sustain + (1 - voice.sustain) * decaying);
    decaying *= decayFactor;
    // A plucked note can die away before it is let go.
    if (x >= 1 && level < INAUDIBLE) break;
    shape[i] = level;
  }
  if (i == holding)
    for (; i < shape.size() && level >= INAUDIBLE; ++i) shape[i] = level *= releaseFactor;
  shape.resize(i);
  // Only a note as long as the whole loop is cut short; it fades rather than clicks.
  if (shape.size() == longest) {
    std::size_t fade = std::min<std::size_t>(shape.size(), END_FADE_SECONDS * TONE_RATE);
    for (std::size_t i = 0; i < fade; ++i) shape[shape.size() - 1 - i] *= static_cast<float>(i) / fade;
  }
  return shape;
}

// A note's oscillators: a 32-bit phase, a fraction of a cycle whose top bits index the
// table, so it wraps by itself and never drifts.
struct Oscillator {
  static constexpr int FRACTION_BITS = 21;  // 32 bits less the 11 that index 2048 entries
  static constexpr std::uint32_t FRACTION_MASK = (1u << FRACTION_BITS) - 1;
  static constexpr double WHOLE_CYCLE = 4294967296.0;

  Oscillator(const std::vector<float>& wave, float start, float hertz)
      : table(wave.data()),
        phase(static_cast<std::uint32_t>(start * WHOLE_CYCLE)),
        step(static_cast<std::uint32_t>(hertz / TONE_RATE * WHOLE_CYCLE)) {}
  float Sample() const {
    constexpr float PER_FRACTION = 1.0f / (1u << FRACTION_BITS);
    std::uint32_t index = phase >> FRACTION_BITS;
    float along = static_cast<float>(phase & FRACTION_MASK) * PER_FRACTION;
    return table[index] + along * (table[index + 1] - table[index]);
  }

  const float* table;
  std::uint32_t phase;
  std::uint32_t step;
};
static_assert(TABLE_SIZE == 1 << (32 - Oscillator::FRACTION_BITS));

// The oscillators summed and shaped by the envelope. With vibrato the pitch wavers, faded
// in over the note; its sine is turned a little each sample instead of evaluated.
std::vector<float> Sound(std::vector<Oscillator>& oscillators, const std::vector<float>& shape, float vibratoCents) {
  std::vector<float> sound(shape.size());
  if (vibratoCents <= 0) {
    for (std::size_t i = 0; i < sound.size(); ++i) {
      float sum = 0;
      for (Oscillator& oscillator : oscillators) {
        sum += oscillator.Sample();
        oscillator.phase += oscillator.step;
      }
      sound[i] = sum * shape[i];
    }
    return sound;
  }
  const float depth = vibratoCents / 1200.0f * std::log(2.0f);
  const float turnCosine = std::cos(TAU * VIBRATO_HERTZ / TONE_RATE), turnSine = std::sin(TAU * VIBRATO_HERTZ / TONE_RATE);
  const float onset = 1.0f / (VIBRATO_ONSET_SECONDS * TONE_RATE);
  float wobble = 0, wobbleCosine = 1;
  for (std::size_t i = 0; i < sound.size(); ++i) {
    float bend = 1 + depth * wobble * std::min(static_cast<float>(i) * onset, 1.0f);
    float sum = 0;
    for (Oscillator& oscillator : oscillators) {
      sum += oscillator.Sample();
      oscillator.phase += static_cast<std::uint32_t>(static_cast<float>(oscillator.step) * bend);
    }
    sound[i] = sum * shape[i];
    float turned = wobble * turnCosine + wobbleCosine * turnSine;
    wobbleCosine = wobbleCosine * turnCosine - wobble * turnSine;
    wobble = turned;
  }
  return sound;
}

// Adds a note to a voice made at the notes' rate.
void PlayNote(std::vector<float>& notes, const MusicVoice& voice, Tables& tables, const Note& note) {
  const std::vector<float> shape = Envelope(voice, static_cast<std::size_t>(note.held * TONE_RATE), notes.size());
  const bool doubled = voice.detune > 0;
  std::vector<Oscillator> oscillators;
  for (int midiNote : note.midiNotes) {
    const std::vector<float>& table = tables.Note(midiNote);
    const float hertz = Hertz(static_cast<float>(midiNote));
    oscillators.emplace_back(table, 0.0f, hertz);
    // A third of a cycle apart, so the pair never begins as one louder wave.
    if (doubled) oscillators.emplace_back(table, 1.0f / 3, hertz * std::pow(2.0f, voice.detune / 1200.0f));
  }
  AddWrapped(notes, Wrap(note.start, TONE_RATE, notes.size()), Sound(oscillators, shape, voice.vibrato),
             voice.gain * note.loudness / (doubled ? 2.0f : 1.0f));
}

// One drum hit, made once per voice and mixed in at every step that strikes it.
std::vector<float> DrumHit(Instrument instrument, Dice& dice) {
  float seconds = 0.4f;
  switch (instrument) {
    case Instrument::Kick: seconds = 0.5f; break;
    case Instrument::Snare: seconds = 0.35f; break;
    case Instrument::Hat: seconds = 0.15f; break;
    case Instrument::Shaker: seconds = 0.18f; break;
    case Instrument::Tom: seconds = 0.7f; break;
    default: seconds = 0.12f; break;
  }
  std::vector<float> hit(static_cast<std::size_t>(seconds * RATE));
  LowPass bright(9000), middle(4000), dark(900);
  float phase = 0;
  for (std::size_t i = 0; i < hit.size(); ++i) {
    float t = static_cast<float>(i) / RATE;
    float noise = dice.Signed();
    float high = bright(noise), mid = middle(noise), low = dark(noise);
    float value = 0;
    switch (instrument) {
      case Instrument::Kick:
        phase += (48 + 90 * std::exp(-t / 0.035f)) / RATE;
        value = std::sin(TAU * phase) * std::exp(-t / 0.18f);
        break;
      case Instrument::Snare:
        value = 0.5f * std::sin(TAU * 185 * t) * std::exp(-t / 0.05f) + 1.6f * (high - low) * std::exp(-t / 0.09f);
        break;
      case Instrument::Hat: value = 1.5f * (high - mid) * std::exp(-t / 0.03f); break;
      case Instrument::Shaker:
        value = 1.5f * (high - low) * std::min(t / 0.012f, 1.0f) * std::exp(-t / 0.045f);
        break;
      case Instrument::Tom:
        phase += (82 + 40 * std::exp(-t / 0.05f)) / RATE;
        value = std::sin(TAU * phase) * std::exp(-t / 0.22f) + 0.6f * low * std::exp(-t / 0.03f);
        break;
      default:
        value = (0.7f * std::sin(TAU * 820 * t) + 0.3f * std::sin(TAU * 1230 * t)) * std::exp(-t / 0.022f);
        break;
    }
    float onset = std::min(t / 0.001f, 1.0f);
    float end = std::min(static_cast<float>(hit.size() - i) / (END_FADE_SECONDS * RATE), 1.0f);
    hit[i] = value * onset * end;
  }
  return hit;
}

// What the rendering of one theme needs to hand: its grid and its harmony.
class Score {
 public:
  explicit Score(const MusicTheme& theme) : theme_(theme) {}

  double BarSeconds() const { return theme_.BeatSeconds() * theme_.beatsPerBar; }
  int ProgressionBars() const { return static_cast<int>(theme_.chords.size()) * theme_.barsPerChord; }
  int Degree(int bar) const {
    return theme_.chords[static_cast<std::size_t>(bar / theme_.barsPerChord) % theme_.chords.size()];
  }
  // Semitones above the tonic of a scale step, which may lie beyond the octave either way.
  int Semitones(int step) const {
    int octave = step >= 0 ? step / 7 : -((6 - step) / 7);
    return theme_.scale[static_cast<std::size_t>(step - octave * 7)] + 12 * octave;
  }
  // The tonic of a voice's octave, as a MIDI note.
  int Tonic(int octave) const { return 12 * (octave + 1) + theme_.key; }
  // Scale steps of the chord: root, third, fifth and perhaps seventh.
  std::vector<int> ChordSteps(int bar) const {
    int root = Degree(bar) - 1;
    std::vector<int> steps{root, root + 2, root + 4};
    if (theme_.sevenths) steps.push_back(root + 6);
    return steps;
  }
  // The chord in close position around the voice's tonic, lowest first, so chords change
  // by small steps instead of jumping.
  std::vector<int> Voicing(int bar, int octave) const {
    std::vector<int> notes;
    for (int step : ChordSteps(bar)) notes.push_back(Place(step, octave));
    std::sort(notes.begin(), notes.end());
    return notes;
  }
  // A scale step as the MIDI note within half an octave of the voice's tonic.
  int Place(int step, int octave) const {
    int low = Tonic(octave) - 6;
    int note = Tonic(octave) + Semitones(step);
    return low + ((note - low) % 12 + 12) % 12;
  }

  struct Step {
    int bar;
    int index;
    char symbol;
    int length;
  };
  // Every sounding step of a voice's pattern through the loop, with how many steps it holds.
  std::vector<Step> Steps(const std::string& pattern) const {
    std::vector<Step> steps;
    for (int bar = 0; bar < theme_.bars; ++bar)
      for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '-' || pattern[i] == '.') continue;
        int length = 1;
        while (i + length < pattern.size() && pattern[i + length] == '-') ++length;
        steps.push_back({bar, static_cast<int>(i), pattern[i], length});
      }
    return steps;
  }
  double StepSeconds(const std::string& pattern) const { return BarSeconds() / static_cast<double>(pattern.size()); }
  // Louder on the bar's first step, then on the beats.
  float Accent(const std::string& pattern, int index) const {
    if (index == 0) return 1.0f;
    return (index * theme_.beatsPerBar) % static_cast<int>(pattern.size()) == 0 ? 0.85f : 0.7f;
  }

 private:
  const MusicTheme& theme_;
};

// A melody walking the scale, landing on chord tones on the beats. Each pass of the
// progression repeats the same phrase; every second pass answers it with a new last bar.
std::vector<int> Melody(const Score& score, const MusicTheme& theme, const MusicVoice& voice) {
  std::vector<int> notes;
  const int progression = score.ProgressionBars();
  Dice dice(theme.seed);
  int position = 0;
  int lastPass = -1;
  for (const Score::Step& step : score.Steps(voice.pattern)) {
    int pass = step.bar / progression;
    if (pass != lastPass) {
      dice = Dice(theme.seed);
      position = score.ChordSteps(0).front();
      lastPass = pass;
    }
    bool answer = pass % 2 == 1 && step.bar % progression == progression - 1;
    if (answer && step.index == 0 && progression > 1) dice = Dice(theme.seed ^ 0xA5A5A5A5A5A5A5A5ull);

    constexpr int MOVES[] = {-2, -1, -1, 0, 1, 1, 2};
    int wanted = position + MOVES[dice.Below(7)];
    if (wanted < -2 || wanted > 9) wanted = position - (wanted - position);
    bool onBeat = (step.index * theme.beatsPerBar) % static_cast<int>(voice.pattern.size()) == 0;
    if (onBeat) {
      int nearest = wanted;
      int distance = 100;
      for (int chordStep : score.ChordSteps(step.bar))
        for (int octave = -1; octave <= 1; ++octave) {
          int candidate = chordStep + 7 * octave;
          if (std::abs(candidate - wanted) < distance && candidate >= -2 && candidate <= 9) {
            distance = std::abs(candidate - wanted);
            nearest = candidate;
          }
        }
      wanted = nearest;
    }
    position = wanted;
    notes.push_back(score.Tonic(voice.octave) + score.Semitones(position));
  }
  return notes;
}

void PlayVoice(Mix& mix, const Score& score, const MusicTheme& theme, const MusicVoice& voice, Dice& dice) {
  if (voice.IsPercussion()) {
    std::vector<float> hit = DrumHit(voice.instrument, dice);
    const double stepSeconds = score.StepSeconds(voice.pattern);
    for (const Score::Step& step : score.Steps(voice.pattern)) {
      double start = score.BarSeconds() * step.bar + stepSeconds * step.index + TIMING_SPREAD_SECONDS * dice.Signed();
      float loudness = voice.gain * (step.symbol == 'o' ? 0.5f : 1.0f) * (1 - LOUDNESS_SPREAD * dice.Unit());
      mix.Add(start, hit, loudness, voice.echo);
    }
    return;
  }

  Tables tables(voice.wave, voice.cutoff);
  std::vector<float> notes(mix.Length() / 2, 0.0f);
  if (voice.instrument == Instrument::Pad) {
    for (int bar = 0; bar < theme.bars; bar += theme.barsPerChord)
      PlayNote(notes, voice, tables,
               {score.BarSeconds() * bar, score.BarSeconds() * theme.barsPerChord, score.Voicing(bar, voice.octave), 1});
    mix.AddStretched(notes, voice.echo);
    return;
  }

  const double stepSeconds = score.StepSeconds(voice.pattern);
  const std::vector<Score::Step> steps = score.Steps(voice.pattern);
  const std::vector<int> melody = voice.instrument == Instrument::Lead ? Melody(score, theme, voice) : std::vector<int>{};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Score::Step& step = steps[i];
    int note = 0;
    switch (voice.instrument) {
      case Instrument::Bass:
        note = score.Place(score.ChordSteps(step.bar).front(), voice.octave) +
               (step.symbol == 'f' ? 7 : step.symbol == 'o' ? 12 : 0);
        break;
      case Instrument::Arpeggio: {
        std::vector<int> chord = score.Voicing(step.bar, voice.octave);
        int tone = step.symbol - '0';
        int size = static_cast<int>(chord.size());
        note = chord[static_cast<std::size_t>(tone % size)] + 12 * (tone / size);
        break;
      }
      default: note = melody[i]; break;
    }
    double start = score.BarSeconds() * step.bar + stepSeconds * step.index + TIMING_SPREAD_SECONDS * dice.Signed();
    float loudness = score.Accent(voice.pattern, step.index) * (1 - LOUDNESS_SPREAD * dice.Unit());
    PlayNote(notes, voice, tables, {start, stepSeconds * step.length, {note}, loudness});
  }
  mix.AddStretched(notes, voice.echo);
}

// Repeats of what the voices sent, darkened a little each time. The line runs round the
// loop a few times, so the echoes of the last bars sound over the first.
void AddEcho(Mix& mix, const MusicTheme& theme) {
  const std::size_t length = mix.Length();
  const auto delay = static_cast<std::size_t>(theme.echoBeats * theme.BeatSeconds() * RATE) % length;
  if (delay == 0 || theme.echoLevel <= 0) return;
  std::vector<float> line(length, 0.0f);
  // Each repeat is the average of four neighbours: darker every time round, and with no
  // sample waiting on the one before, unlike a recursive filter.
  float older[3] = {0, 0, 0};
  // After one pass the line holds everything but echoes that ran round the loop twice.
  constexpr int SETTLING_PASSES = 1;
  for (int pass = 0; pass <= SETTLING_PASSES; ++pass)
    for (std::size_t i = 0, from = length - delay; i < length; ++i) {
      float newest = line[from];
      if (++from == length) from = 0;
      float repeat = 0.25f * (newest + older[0] + older[1] + older[2]);
      older[2] = older[1];
      older[1] = older[0];
      older[0] = newest;
      line[i] = mix.send[i] + theme.echoFeedback * repeat;
      if (pass == SETTLING_PASSES) mix.dry[i] += theme.echoLevel * repeat;
    }
}

// No offset from zero, and the same loudness for every theme without touching full scale.
void Level(std::vector<float>& samples) {
  double sum = 0;
  for (float sample : samples) sum += sample;
  auto mean = static_cast<float>(sum / static_cast<double>(samples.size()));
  double power = 0;
  float peak = 0;
  for (float& sample : samples) {
    sample -= mean;
    power += static_cast<double>(sample) * sample;
    peak = std::max(peak, std::fabs(sample));
  }
  auto rms = static_cast<float>(std::sqrt(power / static_cast<double>(samples.size())));
  if (peak <= 0) return;
  float gain = std::min(Music::LOUDNESS / rms, Music::PEAK / peak);
  for (float& sample : samples) sample *= gain;
}

struct Rendered {
  nlohmann::json description;
  std::shared_ptr<AudioClip> clip;
};

std::map<std::string, Rendered, std::less<>>& Cache() {
  static std::map<std::string, Rendered, std::less<>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<AudioClip> Music::Render(const MusicTheme& theme) {
  Mix mix(static_cast<std::size_t>(std::lround(theme.Seconds() * TONE_RATE)));
  Score score(theme);
  for (std::size_t i = 0; i < theme.voices.size(); ++i) {
    Dice dice(theme.seed + i + 1);
    PlayVoice(mix, score, theme, theme.voices[i], dice);
  }
  AddEcho(mix, theme);
  Level(mix.dry);
  return std::make_shared<AudioClip>(theme.name, std::move(mix.dry), RATE);
}

std::shared_ptr<AudioClip> Music::Theme(std::string_view path) {
  const Template* description = Resources::Load(path);
  if (!description) {
    Log::Warning("Music theme " + std::string(path) + " could not be loaded; it is silent");
    return Silence(std::string(path));
  }
  if (auto found = Cache().find(path); found != Cache().end() && found->second.description == description->data)
    return found->second.clip;
  std::optional<MusicTheme> theme = MusicTheme::Parse(description->data, path);
  if (!theme) return Silence(std::string(path));
  auto clip = Render(*theme);
  Cache().insert_or_assign(std::string(path), Rendered{description->data, clip});
  return clip;
}

std::shared_ptr<AudioClip> Music::Silence(std::string name) {
  return std::make_shared<AudioClip>(std::move(name), std::vector<float>(RATE, 0.0f), RATE);
}

void Music::ClearCache() { Cache().clear(); }

}  // namespace engine
