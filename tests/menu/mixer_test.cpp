/*
 * Checks how slider volumes from 0 to 100 become decibels on the mixer's music and effects groups.
 * The conversion is tested alone, without an engine; the rest runs a Mixer component against a
 * real AudioMixer and reads the groups back. A mixer applies the saved volumes when it starts, so
 * the tests run one frame before moving a slider.
 */
#include "menu/mixer.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "foundation/game_info.h"
#include "tests/menu/menu_fixture.h"

namespace menu {
namespace {

// The volume is limited to 0 to 100 and then gives volume * 0.8 - 80 decibels. So 25 gives 20 - 80
// = -60, 1 gives -79.2, and 250 counts as 100 and gives 0.
TEST(MixerDecibels, VolumeMapsLinearlyOntoEightyDecibels) {
  const std::pair<int, float> cases[] = {{0, -80}, {100, 0}, {50, -40}, {25, -60}, {1, -79.2f},
                                         {-10, -80}, {250, 0}};
  for (auto [volume, decibels] : cases) EXPECT_FLOAT_EQ(Mixer::VolumeToDecibels(volume), decibels) << volume;
}

class MixerTest : public MenuFixture {
 protected:
  float Group(const char* name) const {
    // Far outside the range of the groups, so a failed lookup cannot look like a real level.
    float decibels = 999;
    EXPECT_TRUE(audioMixer.GetFloat(name, decibels)) << name;
    return decibels;
  }
  Mixer& MakeMixer() {
    auto& mixer = engine::GameObject::Create("Mixer")->AddComponent<Mixer>();
    // The audio mixer has to be set before the first frame, because the component's start already
    // writes to it.
    mixer.audioMixer = &audioMixer;
    return mixer;
  }

  // The component keeps a pointer to this, so it has to outlive the engine, which TearDown shuts
  // down before the members are destroyed.
  engine::AudioMixer audioMixer;
};

TEST_F(MixerTest, StartAppliesTheSavedVolumes) {
  auto& config = foundation::GameInfo::GetGameConfig();
  config.musicVolume = 50;
  config.sfxVolume = 25;
  Mixer& mixer = MakeMixer();
  engine::Engine::Tick();
  EXPECT_FLOAT_EQ(Group(engine::AudioMixer::MUSIC_VOLUME), -40);
  EXPECT_FLOAT_EQ(Group(engine::AudioMixer::SFX_VOLUME), -60);
  EXPECT_EQ(mixer.musicSlider, 50);
  EXPECT_EQ(mixer.sfxSlider, 25);
}

// With default settings the effects group starts at 0 dB, which is volume 100. After one slider
// moves, the other group is read too, to catch a volume sent to the wrong one.
TEST_F(MixerTest, SlidersDriveTheirOwnGroupAndTheSettings) {
  Mixer& mixer = MakeMixer();
  engine::Engine::Tick();
  mixer.SetMusicVolume(0);
  EXPECT_FLOAT_EQ(Group(engine::AudioMixer::MUSIC_VOLUME), -80);
  EXPECT_FLOAT_EQ(Group(engine::AudioMixer::SFX_VOLUME), 0);
  mixer.SetSFXVolume(75);
  EXPECT_FLOAT_EQ(Group(engine::AudioMixer::SFX_VOLUME), -20);
  EXPECT_FLOAT_EQ(Group(engine::AudioMixer::MUSIC_VOLUME), -80);

  const auto& config = foundation::GameInfo::GetGameConfig();
  EXPECT_EQ(config.musicVolume, 0);
  EXPECT_EQ(config.sfxVolume, 75);
}

// The two volumes differ, so saving one in the other's place would show. Muting lowers the groups
// but keeps 60 and 40 for later.
TEST_F(MixerTest, MuteSilencesAndRemembersTheSlider) {
  Mixer& mixer = MakeMixer();
  engine::Engine::Tick();
  mixer.SetMusicVolume(60);
  mixer.SetSFXVolume(40);
  mixer.MuteMusic();
  mixer.MuteSFX();
  EXPECT_FLOAT_EQ(Group(engine::AudioMixer::MUSIC_VOLUME), engine::AudioMixer::SILENT_DB);
  EXPECT_FLOAT_EQ(Group(engine::AudioMixer::SFX_VOLUME), engine::AudioMixer::SILENT_DB);
  EXPECT_EQ(mixer.saveMusic, 60);
  EXPECT_EQ(mixer.saveSFX, 40);
}

}  // namespace
}  // namespace menu
