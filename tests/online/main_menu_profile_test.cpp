/*
 * Checks how a player's record becomes the figures on show, and how the profile panel looks one
 * up. The first test passes records straight to FillPlayerInfo and needs no service. The second
 * logs in a new account and opens the panel on it, then opens it again with the client pointed
 * elsewhere, so the failing look-up starts from a panel that already shows a record.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "online/main_menu_profile.h"
#include "tests/online/support/service_fixture.h"

namespace online {
namespace {

TEST(ProfileFiguresTest, RatioAccuracyAndLevelBar) {
  struct Case {
    int kills, deaths, shots, hits, exp;
    const char *ratio, *accuracy, *level;
    float fill;
  };
  const Case cases[] = {
      {5, 0, 0, 0, 0, "0.00 ", "0.0%", " 1", 0},        // no deaths, no shots
      {7, 2, 10, 4, 1500, "3.5 ", "40.0%", " 2", 0.25f},  // half way through level 2 (1000 to 3000)
      {2, 3, 3, 1, 2999, "0.66 ", "33.3%", " 2", 0.9995f}, // cut off, not rounded
  };
  for (const Case& c : cases) {
    PlayerInfo record;
    record.Kills = c.kills, record.Deaths = c.deaths, record.Shots = c.shots, record.Hits = c.hits, record.Exp = c.exp;
    const MainMenuProfile::Figures figures = MainMenuProfile::FillPlayerInfo(record);
    // With position 0, rfind can match only at the start, so this tests a prefix and leaves open
    // what follows the number.
    EXPECT_EQ(figures.ratio.rfind(c.ratio, 0), 0u) << figures.ratio;
    EXPECT_EQ(figures.accuracy.rfind(c.accuracy, 0), 0u) << figures.accuracy;
    EXPECT_TRUE(figures.level.ends_with(c.level)) << figures.level;
    // 2999 is 1999 into the 2000 points of level 2, so 0.9995; the tolerance still tells that from
    // a full bar.
    EXPECT_NEAR(figures.fill, c.fill, 1e-4) << c.exp;
  }
}

class ProfileTest : public testing::ServiceFixture {};

TEST_F(ProfileTest, ShowsTheRecordTheServiceHoldsAndSaysWhenItCannotBeAsked) {
  const std::string name = "Profiled" + std::to_string(::getpid() % 1000);
  LogIn(name);
  auto& profile = engine::GameObject::Create("Profile")->AddComponent<MainMenuProfile>();
  profile.LookForUser = name;
  profile.Open();
  EXPECT_TRUE(profile.Loading());
  EXPECT_FALSE(profile.Shown());
  RunUntil([&] { return !profile.Loading(); });
  ASSERT_TRUE(profile.Shown());
  EXPECT_EQ(profile.Shown()->name, name);

  // The earlier figures go at once; the service down ends the look-up with its message.
  ApiSettings settings = service->Settings();
  settings.website = "127.0.0.1:1";
  api().Configure(settings);
  profile.Open();
  // No frame has run since Open(), so Open() itself must have cleared the record.
  EXPECT_FALSE(profile.Shown());
  RunUntil([&] { return !profile.Loading(); });
  EXPECT_FALSE(profile.Shown());
  EXPECT_EQ(profile.Message(), ZarkolAPI::SERVER_UNAVAILABLE);
}

}  // namespace
}  // namespace online
