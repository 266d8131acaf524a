/*
 * Renders small JSON music themes into sample buffers and checks their length, loop seam, level
 * and repeatability, then checks loading by name. The first tests parse a description and call
 * Music::Render directly. The MusicThemes tests write files into a temporary assets folder and go
 * through Music::Theme instead, which depends on static state: the assets folder and the caches of
 * Resources and Music. That state outlives a test, so the fixture resets it on both sides of each
 * one.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/music.h"
#include "engine/random.h"
#include "engine/resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Two bars with every kind of voice. The bass holds to the very end, so a loop that cut
// the tails of its last notes instead of wrapping them round would jump at the seam.
nlohmann::json ShortTheme() {
  // Two chords over two bars fit the progression exactly, and a bar of 4 beats at 120 lasts 2
  // seconds, so the clip lasts 4. Later tests edit the voices by position (0 pad, 1 bass, 2
  // arpeggio, 3 lead), so reordering them changes what those cases break.
  return nlohmann::json::parse(R"({
    "tempo": 120, "bars": 2, "key": "D", "scale": "dorian", "chords": [1, 4],
    "echo": {"beats": 0.75, "feedback": 0.4, "level": 0.5},
    "voices": [
      {"instrument": "pad", "detune": 8},
      {"instrument": "bass", "pattern": "x---------------", "sustain": 0.9},
      {"instrument": "arpeggio", "pattern": "0123", "echo": 0.6},
      {"instrument": "lead", "pattern": "x.x-x...", "vibrato": 20},
      {"instrument": "kick", "pattern": "x...x..."},
      {"instrument": "tom", "pattern": "...o"}
    ]})");
}

// EXPECT_TRUE records a failure but does not stop the test, so a theme that fails to parse comes
// back as a null clip for the caller to check.
std::shared_ptr<AudioClip> RenderShort(const nlohmann::json& description = ShortTheme()) {
  auto theme = MusicTheme::Parse(description, "Music/Short");
  EXPECT_TRUE(theme);
  return theme ? Music::Render(*theme) : nullptr;
}

// The largest absolute sample. An empty buffer also gives 0, so a check for silence needs a
// separate check that there are samples at all.
float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::fabs(sample));
  return peak;
}

TEST(Music, RendersTheStatedLengthAndLoopsWithoutAJumpAtTheSeam) {
  auto clip = RenderShort();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples.size(), static_cast<size_t>(4 * Music::SAMPLE_RATE)) << "2 bars of 4 beats at 120";
  EXPECT_EQ(clip->frequency, Music::SAMPLE_RATE);

  // The step from the last sample back to the first is no bigger than the steps inside.
  const std::vector<float>& samples = clip->samples;
  std::vector<float> steps;
  for (size_t i = 1; i < samples.size(); ++i) steps.push_back(std::fabs(samples[i] - samples[i - 1]));
  // nth_element puts the 99th percentile step at this index without sorting the rest. Taking the
  // percentile instead of the maximum keeps a few sharp drum attacks from hiding a jump at the
  // seam.
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
  float ordinary = steps[steps.size() * 99 / 100];
  EXPECT_LE(std::fabs(samples.front() - samples.back()), ordinary);
  // And the first moments carry what the last bar left sounding.
  EXPECT_GT(std::fabs(samples[0]) + std::fabs(samples[1]), 0.0f);
}

TEST(Music, LevelsEveryLoopBelowFullScaleWithNoOffset) {
  auto quiet = ShortTheme();
  // The two gains are 50 times apart, yet both mixes have to come out at the same level.
  for (auto& voice : quiet["voices"]) voice["gain"] = 0.02;
  auto loud = ShortTheme();
  for (auto& voice : loud["voices"]) voice["gain"] = 1;
  for (const auto& description : {quiet, loud}) {
    auto clip = RenderShort(description);
    ASSERT_TRUE(clip);
    double sum = 0, power = 0;
    for (float sample : clip->samples) {
      sum += sample;
      power += sample * sample;
    }
    double count = static_cast<double>(clip->samples.size());
    EXPECT_LE(Peak(clip->samples), Music::PEAK + 1e-6f);
    EXPECT_NEAR(sum / count, 0, 1e-4);
    // Loudness is the same for every theme, unless the peak ceiling holds it lower.
    float rms = static_cast<float>(std::sqrt(power / count));
    // Passes when the RMS is within 0.001 of the target or the peak is within 0.001 of its
    // ceiling. The next check still limits how quiet a loop held down by its peak may be.
    EXPECT_TRUE(std::fabs(rms - Music::LOUDNESS) < 1e-3f || Peak(clip->samples) > Music::PEAK - 1e-3f) << rms;
    EXPECT_GT(rms, Music::LOUDNESS / 4);
  }
}

TEST(Music, AThemeAlwaysRendersTheSameSamplesAndLeavesTheGameRandomnessAlone) {
  Random::Seed(7);
  auto first = RenderShort();
  std::uint64_t drawn = Random::Bits();
  Random::Seed(7);
  auto second = RenderShort();
  EXPECT_EQ(Random::Bits(), drawn);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->samples, second->samples);

  // Equal samples would also come from a renderer that ignores its input, so a changed key has to
  // change them.
  auto otherKey = ShortTheme();
  otherKey["key"] = "E";
  EXPECT_NE(RenderShort(otherKey)->samples, first->samples);
}

class MusicThemes : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so the tests of this fixture do not share files. Whatever an
    // aborted run left there is removed before the folder is made again.
    folder_ = fs::temp_directory_path() /
              ("zarkol-music-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "Music");
    Resources::SetAssetsFolder(folder_);
    Music::ClearCache();
  }
  void TearDown() override {
    Resources::SetAssetsFolder(ZARKOL_ASSETS_DIR);
    Music::ClearCache();
    fs::remove_all(folder_);
  }
  // The temporary stream closes at the end of its statement, so the file is complete before the
  // resource cache is dropped. The music cache stays as it is, which the render-once test relies
  // on.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / "Music" / (name + ".json")) << text;
    Resources::ClearCache();
  }

  fs::path folder_;
};

TEST_F(MusicThemes, BrokenThemesWarnByNameAndPlaySilence) {
  // Starts from a fresh valid theme on every call, so a case differs from a working one just by
  // its own change.
  auto edit = [](auto change) {
    nlohmann::json theme = ShortTheme();
    change(theme);
    return theme.dump();
  };
  struct Case {
    const char* name;
    std::string text;
  };
  // Two cases are wrong by arithmetic: 3 bars do not divide among 2 chords, and 64 bars of 4 beats
  // at 30 a minute would last 512 seconds.
  const std::vector<Case> cases{
      {"NotJson", "{\"tempo\": "},
      {"NotAnObject", "[1, 2]"},
      {"NoTempo", edit([](auto& theme) { theme.erase("tempo"); })},
      {"TempoAsText", edit([](auto& theme) { theme["tempo"] = "fast"; })},
      {"UnknownScale", edit([](auto& theme) { theme["scale"] = "blues"; })},
      {"UnknownKey", edit([](auto& theme) { theme["key"] = "H"; })},
      {"DegreeOutOfRange", edit([](auto& theme) { theme["chords"] = {1, 9}; })},
      {"ProgressionCutAtTheSeam", edit([](auto& theme) { theme["bars"] = 3; })},
      {"HoursLong", edit([](auto& theme) { theme["bars"] = 64, theme["tempo"] = 30; })},
      {"NoVoices", edit([](auto& theme) { theme["voices"] = nlohmann::json::array(); })},
      {"UnknownInstrument", edit([](auto& theme) { theme["voices"][0]["instrument"] = "tuba"; })},
      {"BadPatternStep", edit([](auto& theme) { theme["voices"][1]["pattern"] = "x?x."; })},
      {"PatternMissing", edit([](auto& theme) { theme["voices"][2].erase("pattern"); })},
      {"GainTooLoud", edit([](auto& theme) { theme["voices"][3]["gain"] = 40; })},
  };
  for (const Case& broken : cases) {
    Write(broken.name, broken.text);
    // A new capture for each case, so a warning about an earlier theme cannot satisfy this one.
    LogCapture log;
    auto clip = Music::Theme(std::string("Music/") + broken.name);
    ASSERT_TRUE(clip) << broken.name;
    EXPECT_FALSE(clip->samples.empty()) << broken.name << ": a looping source still has something to play";
    EXPECT_EQ(Peak(clip->samples), 0.0f) << broken.name;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("Music/") + broken.name)) << broken.name;
  }
  LogCapture log;
  EXPECT_EQ(Peak(Music::Theme("Music/Missing")->samples), 0.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Music/Missing"));
}

TEST_F(MusicThemes, AThemeIsRenderedOnceUntilItsDescriptionChanges) {
  Write("Short", ShortTheme().dump());
  auto first = Music::Theme("Music/Short");
  EXPECT_EQ(Music::Theme("Music/Short"), first) << "a second round reuses the clip";
  // Makes the description load again while the rendered clip stays cached. Getting the same
  // pointer back shows that a reload alone does not cause a new render.
  Resources::ClearCache();
  EXPECT_EQ(Music::Theme("Music/Short"), first) << "reloading the same description changes nothing";

  auto slower = ShortTheme();
  // Half the tempo doubles the length: the 2 bars take 8 seconds instead of 4.
  slower["tempo"] = 60;
  Write("Short", slower.dump());
  auto changed = Music::Theme("Music/Short");
  EXPECT_NE(changed, first);
  EXPECT_EQ(changed->samples.size(), first->samples.size() * 2);
}

TEST(ShippedMusic, EveryThemeIsATwentyToFortySecondLoopThatPlays) {
  Resources::SetAssetsFolder(ZARKOL_ASSETS_DIR);
  for (const char* name : {"Menu", "Hills", "Winter", "Desert", "Asteroid", "Generated"}) {
    std::string path = std::string("Music/") + name;
    LogCapture log;
    auto clip = Music::Theme(path);
    ASSERT_TRUE(clip) << path;
    // Any log line fails the theme, and the first one is printed to show the cause.
    EXPECT_TRUE(log.Lines().empty()) << path << ": " << (log.Lines().empty() ? "" : log.Lines().front().text);
    EXPECT_GE(clip->Length(), 20.0f) << path;
    EXPECT_LE(clip->Length(), 40.0f) << path;
    EXPECT_GT(Peak(clip->samples), 0.1f) << path;
  }
}

}  // namespace
}  // namespace engine
