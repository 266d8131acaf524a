/*
 * Turns a theme's JSON description into a checked MusicTheme, or logs a single warning and returns
 * nothing. Parse passes one Reader through the top-level fields, the echo block and ReadVoice for
 * each voice. Reading goes on after a failure with default values, while the Reader keeps only the
 * first problem. Values read on the way may therefore be unusable until Parse has asked Failed at
 * the end. Words such as keys, scales, instruments and waves are looked up in fixed tables, and
 * each voice starts from its instrument's preset, which the description then overrides field by
 * field.
 */
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/music.h"
#include "engine/settings.h"

namespace engine {
namespace {

using Instrument = MusicVoice::Instrument;
using Wave = MusicVoice::Wave;

// Semitones above C, with both spellings of a black key giving the same number: "C#" and "Db" are
// both 1. Lookup is exact, so "d" or "Cb" is reported as an unknown key.
const std::map<std::string, int, std::less<>>& Keys() {
  static const std::map<std::string, int, std::less<>> keys{
      {"C", 0}, {"C#", 1}, {"Db", 1}, {"D", 2},   {"D#", 3}, {"Eb", 3},  {"E", 4},  {"F", 5}, {"F#", 6},
      {"Gb", 6}, {"G", 7}, {"G#", 8}, {"Ab", 8}, {"A", 9},   {"A#", 10}, {"Bb", 10}, {"B", 11}};
  return keys;
}

// Each row needs seven notes, as MusicTheme::scale expects and as the chord degrees 1 to 7
// accepted by Parse imply.
const std::map<std::string, std::vector<int>, std::less<>>& Scales() {
  static const std::map<std::string, std::vector<int>, std::less<>> scales{
      {"major", {0, 2, 4, 5, 7, 9, 11}},         {"minor", {0, 2, 3, 5, 7, 8, 10}},
      {"dorian", {0, 2, 3, 5, 7, 9, 10}},        {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
      {"lydian", {0, 2, 4, 6, 7, 9, 11}},        {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
      {"harmonicMinor", {0, 2, 3, 5, 7, 8, 11}}, {"phrygianDominant", {0, 1, 4, 5, 7, 8, 10}}};
  return scales;
}

const std::map<std::string, Instrument, std::less<>>& Instruments() {
  static const std::map<std::string, Instrument, std::less<>> instruments{
      {"pad", Instrument::Pad},     {"bass", Instrument::Bass},   {"arpeggio", Instrument::Arpeggio},
      {"lead", Instrument::Lead},   {"kick", Instrument::Kick},   {"snare", Instrument::Snare},
      {"hat", Instrument::Hat},     {"shaker", Instrument::Shaker}, {"tom", Instrument::Tom},
      {"wood", Instrument::Wood}};
  return instruments;
}

const std::map<std::string, Wave, std::less<>>& Waves() {
  static const std::map<std::string, Wave, std::less<>> waves{{"sine", Wave::Sine},
                                                                {"triangle", Wave::Triangle},
                                                                {"saw", Wave::Saw},
                                                                {"square", Wave::Square},
                                                                {"organ", Wave::Organ}};
  return waves;
}

// The characters a pattern may hold, by instrument.
std::string_view PatternSteps(Instrument instrument) {
  switch (instrument) {
    // An empty set tells ReadVoice to skip the pattern altogether, so one written for a pad is
    // ignored.
    case Instrument::Pad: return "";
    case Instrument::Bass: return "xfo-.";
    case Instrument::Arpeggio: return "0123456789-.";
    case Instrument::Lead: return "x-.";
    // Covers the drums. A pitched instrument added to the enum needs its own case, or it would be
    // held to drum steps.
    default: return "xo.";
  }
}

// What each instrument sounds like unless its description says otherwise.
MusicVoice Preset(Instrument instrument) {
  // Drums keep the field defaults of MusicVoice apart from gain and echo.
  MusicVoice voice;
  voice.instrument = instrument;
  switch (instrument) {
    case Instrument::Pad:
      // The values follow the declaration order of MusicVoice: instrument, wave, gain, octave,
      // pattern, attack, decay, sustain, release, cutoff, detune, vibrato, echo. Here that means a
      // 0.8 s attack, 2.5 s release and 7 cents of detune. Reordering or inserting a field in the
      // struct shifts these numbers, often without a compile error.
      voice = {instrument, Wave::Saw, 0.2f, 4, "", 0.8f, 1, 1, 2.5f, 1200, 7, 0, 0.3f};
      break;
    case Instrument::Bass:
      voice = {instrument, Wave::Triangle, 0.5f, 2, "", 0.01f, 1.5f, 0.5f, 0.4f, 700, 0, 0, 0};
      break;
    case Instrument::Arpeggio:
      voice = {instrument, Wave::Triangle, 0.25f, 5, "", 0.005f, 1.2f, 0, 0.5f, 2500, 0, 0, 0.5f};
      break;
    case Instrument::Lead:
      voice = {instrument, Wave::Square, 0.25f, 5, "", 0.03f, 2.0f, 0.7f, 0.6f, 2000, 0, 12, 0.5f};
      break;
    default:
      voice.gain = 0.4f;
      voice.echo = 0.1f;
      break;
  }
  return voice;
}

// Collects what is wrong with a description; the first problem is the one reported.
class Reader {
 public:
  // Only a view of the name is kept, so the text behind it must outlive the Reader.
  explicit Reader(std::string_view name) : name_(name) {}

  // A missing or unconvertible field records a problem and yields T{}, such as 0 or an empty
  // string, so the caller can carry on to the next field.
  template <class T>
  T Required(const nlohmann::json& values, std::string_view field) {
    auto found = values.find(std::string(field));
    if (found == values.end()) return Fail<T>("missing " + std::string(field));
    auto value = Settings::Convert<T>(*found);
    if (!value) return Fail<T>(std::string(field) + " is not " + Expected<T>());
    return *value;
  }
  // The fallback is used only when the field is absent. One that is present with the wrong type is
  // a failure, not a reason to fall back.
  template <class T>
  T Optional(const nlohmann::json& values, std::string_view field, T fallback) {
    return values.contains(std::string(field)) ? Required<T>(values, field) : fallback;
  }
  // `value` when it lies in [low, high].
  template <class T>
  T InRange(T value, T low, T high, std::string_view field) {
    // The value is returned even when it is out of range; only the recorded problem stops it from
    // being used. T is deduced from the value and both bounds, so a float field needs bounds such
    // as 0.0f, not 0.
    if (value < low || value > high)
      Fail<T>(std::string(field) + " must be from " + std::to_string(low) + " to " + std::to_string(high));
    return value;
  }
  template <class Table>
  auto Named(const Table& table, const std::string& name, std::string_view field) {
    auto found = table.find(name);
    if (found == table.end()) {
      Fail<int>("unknown " + std::string(field) + " \"" + name + "\"");
      // A failed lookup yields the zero value, which is Pad for an instrument and Sine for a wave.
      return typename Table::mapped_type{};
    }
    return found->second;
  }
  template <class T = int>
  T Fail(std::string problem) {
    // Later problems are dropped, since they are often just consequences: a missing tempo reads as
    // 0 and would then fail its range check too.
    if (problem_.empty()) problem_ = std::move(problem);
    return T{};
  }

  bool Failed() const { return !problem_.empty(); }
  void Report() const {
    Log::Warning("Music theme " + std::string(name_) + " cannot play (" + problem_ + "); it is silent");
  }

 private:
  // Ends the sentence "<field> is not ...". Any type without a branch is called a list of numbers,
  // so reading a new kind of field needs a branch here.
  template <class T>
  static std::string Expected() {
    if constexpr (std::is_same_v<T, std::string>) return "a text";
    else if constexpr (std::is_same_v<T, bool>) return "true or false";
    else if constexpr (std::is_arithmetic_v<T>) return "a number";
    else return "a list of numbers";
  }

  std::string_view name_;
  // Empty means no failure so far, so a problem passed to Fail must have some text.
  std::string problem_;
};

// The index counts from 0, so the first voice is reported as "voice 0".
MusicVoice ReadVoice(Reader& reader, const nlohmann::json& data, int index) {
  const std::string where = "voice " + std::to_string(index) + " ";
  if (!data.is_object()) {
    reader.Fail(where + "is not an object");
    return {};
  }
  Instrument instrument = reader.Named(Instruments(), reader.Required<std::string>(data, "instrument"), "instrument");
  MusicVoice voice = Preset(instrument);
  if (data.contains("wave")) voice.wave = reader.Named(Waves(), reader.Required<std::string>(data, "wave"), "wave");
  voice.gain = reader.InRange(reader.Optional(data, "gain", voice.gain), 0.0f, 1.0f, where + "gain");
  voice.octave = reader.InRange(reader.Optional(data, "octave", voice.octave), 1, 7, where + "octave");
  voice.attack = reader.InRange(reader.Optional(data, "attack", voice.attack), 0.001f, 4.0f, where + "attack");
  voice.decay = reader.InRange(reader.Optional(data, "decay", voice.decay), 0.05f, 20.0f, where + "decay");
  voice.sustain = reader.InRange(reader.Optional(data, "sustain", voice.sustain), 0.0f, 1.0f, where + "sustain");
  voice.release = reader.InRange(reader.Optional(data, "release", voice.release), 0.05f, 8.0f, where + "release");
  voice.cutoff = reader.InRange(reader.Optional(data, "cutoff", voice.cutoff), 50.0f, 12000.0f, where + "cutoff");
  voice.detune = reader.InRange(reader.Optional(data, "detune", voice.detune), 0.0f, 50.0f, where + "detune");
  voice.vibrato = reader.InRange(reader.Optional(data, "vibrato", voice.vibrato), 0.0f, 100.0f, where + "vibrato");
  voice.echo = reader.InRange(reader.Optional(data, "echo", voice.echo), 0.0f, 1.0f, where + "echo");

  std::string_view allowed = PatternSteps(instrument);
  if (!allowed.empty()) {
    voice.pattern = reader.Required<std::string>(data, "pattern");
    // After an earlier failure the pattern may be just an empty default, and checking it could add
    // nothing to the report.
    if (reader.Failed()) return voice;
    if (voice.pattern.empty() || voice.pattern.size() > 64) reader.Fail(where + "pattern must have 1 to 64 steps");
    for (char step : voice.pattern)
      if (allowed.find(step) == std::string_view::npos)
        reader.Fail(where + "pattern has the step '" + std::string(1, step) + "'");
  }
  return voice;
}

// FNV-1a: the same on every platform, unlike std::hash.
std::uint64_t Fingerprint(const std::string& text) {
  // Unsigned arithmetic wraps at 64 bits, which the hash relies on. Reading bytes as unsigned char
  // matters too: a signed char above 127 would extend its sign into the upper bits and differ
  // between platforms.
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

}  // namespace

std::optional<MusicTheme> MusicTheme::Parse(const nlohmann::json& data, std::string_view name) {
  Reader reader(name);
  if (!data.is_object()) {
    reader.Fail("not an object");
    reader.Report();
    return std::nullopt;
  }
  MusicTheme theme;
  theme.name = name;
  theme.tempo = reader.InRange(reader.Required<float>(data, "tempo"), 30.0f, 240.0f, "tempo");
  theme.beatsPerBar = reader.InRange(reader.Optional(data, "beatsPerBar", theme.beatsPerBar), 2, 8, "beatsPerBar");
  theme.bars = reader.InRange(reader.Required<int>(data, "bars"), 1, 64, "bars");
  theme.key = reader.Named(Keys(), reader.Required<std::string>(data, "key"), "key");
  theme.scale = reader.Named(Scales(), reader.Required<std::string>(data, "scale"), "scale");
  theme.chords = reader.Required<std::vector<int>>(data, "chords");
  theme.barsPerChord = reader.InRange(reader.Optional(data, "barsPerChord", theme.barsPerChord), 1, 16, "barsPerChord");
  theme.sevenths = reader.Optional(data, "sevenths", theme.sevenths);

  // The echo block and each field in it are optional; whatever is left out keeps the MusicTheme
  // default.
  if (auto echo = data.find("echo"); echo != data.end()) {
    if (!echo->is_object()) reader.Fail("echo is not an object");
    else {
      theme.echoBeats = reader.InRange(reader.Optional(*echo, "beats", theme.echoBeats), 0.125f, 4.0f, "echo beats");
      theme.echoFeedback =
          reader.InRange(reader.Optional(*echo, "feedback", theme.echoFeedback), 0.0f, 0.8f, "echo feedback");
      theme.echoLevel = reader.InRange(reader.Optional(*echo, "level", theme.echoLevel), 0.0f, 1.0f, "echo level");
    }
  }

  // These checks combine several fields, so they wait until each has been read properly; a failed
  // tempo would be 0 here, and BeatSeconds divides by it.
  if (!reader.Failed()) {
    if (theme.chords.empty()) reader.Fail("no chords");
    for (int degree : theme.chords)
      if (degree < 1 || degree > 7) reader.Fail("chord degree " + std::to_string(degree) + " is not 1 to 7");
    // A progression cut short at the seam would jump back mid-phrase every loop.
    int progression = static_cast<int>(theme.chords.size()) * theme.barsPerChord;
    // Four chords of one bar fill 16 bars exactly four times. Three chords of two bars make 6,
    // which leaves 4 bars over in 16 and is refused.
    if (theme.bars % progression != 0)
      reader.Fail("the " + std::to_string(progression) + "-bar progression does not fill " +
                  std::to_string(theme.bars) + " bars");
    // Fields that are fine alone can still make a loop too long: 64 bars of 8 beats at tempo 30 is
    // 512 beats of 2 s, or 1024 s. At tempo 112, 16 bars of 4 beats last about 34 s.
    if (theme.Seconds() < Music::MIN_SECONDS || theme.Seconds() > Music::MAX_SECONDS)
      reader.Fail("a loop of " + std::to_string(theme.Seconds()) + " s");
  }

  auto voices = data.find("voices");
  if (voices == data.end() || !voices->is_array() || voices->empty()) reader.Fail("no voices");
  else
    for (const nlohmann::json& voice : *voices)
      theme.voices.push_back(ReadVoice(reader, voice, static_cast<int>(theme.voices.size())));

  if (reader.Failed()) {
    reader.Report();
    return std::nullopt;
  }
  // The dump is compact with sorted keys, so spacing and field order in the source do not affect
  // the seed. Any changed value does, so even adjusting one voice's gain gives a different seed
  // and with it a different melody.
  theme.seed = Fingerprint(data.dump());
  return theme;
}

}  // namespace engine
