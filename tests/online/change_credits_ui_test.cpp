#include <gtest/gtest.h>

#include "engine/time.h"
#include "foundation/game_info.h"
#include "foundation/player.h"
#include "online/change_credits_ui.h"
#include "online/online_info.h"
#include "tests/online/support/service_fixture.h"

namespace online {
namespace {

class RewardsTest : public testing::ServiceFixture {
 protected:
  void TearDown() override {
    ServiceFixture::TearDown();
    foundation::GameInfo::Reset();
  }

  // A match of `rounds` rounds that the human won `won` of, against two computer players,
  // lasting a minute a round.
  static void PlayedAgainstComputers(int rounds, int won) {
    foundation::GameInfo::Reset();
    foundation::GameInfo::maxRounds = rounds;
    for (int index = 0; index < 3; ++index) {
      auto player = std::make_shared<foundation::Player>();
      player->SetHuman(index == 0);
      player->SetRoundsWon(index == 0 ? won : (index == 1 ? rounds - won : 0));
      foundation::GameInfo::players.push_back(player);
    }
    foundation::GameInfo::gameStartTime = static_cast<float>(engine::Time::time) - 60.0f * rounds;
  }
};

TEST_F(RewardsTest, AMatchAgainstComputersCountsUpToTheServicesBalance) {
  LogIn("Rewarded" + std::to_string(::getpid() % 1000));
  OnlineInfo& info = *OnlineInfo::Instance();
  info.PlayingSolo = true;
  const int before = info.PlayerInfo.Credits;
  PlayedAgainstComputers(3, 2);

  ChangeCreditsUI& rewards = ChangeCreditsUI::Create();
  Run(rewards, rewards.GameAgainstBots());
  // 5 a round played, 10 a round won, 5 a round for the match: the service's figures.
  const int earned = 3 * 5 + 2 * 10 + 3 * 5;
  EXPECT_TRUE(rewards.Message().empty()) << rewards.Message();
  EXPECT_EQ(info.PlayerInfo.Credits, before + earned);
  EXPECT_EQ(rewards.CreditsValue(), before + earned);
  EXPECT_EQ(rewards.ExtraText(), "+" + std::to_string(earned));
  EXPECT_FLOAT_EQ(rewards.CreditsAlpha(), 1);
  EXPECT_FLOAT_EQ(rewards.ExtraAlpha(), 0);
  EXPECT_FLOAT_EQ(rewards.PanelOffset(), 0);
  // No experience is gained against computers: the bar only shows the level.
  EXPECT_TRUE(rewards.LevelShown());
  EXPECT_EQ(rewards.LevelsCompleted(), 0);

  // A second report of the same minutes is refused: the reason shows, the balance stays.
  ChangeCreditsUI& again = ChangeCreditsUI::Create();
  Run(again, again.GameAgainstBots());
  EXPECT_FALSE(again.Message().empty());
  EXPECT_FALSE(again.CreditsShown());
  EXPECT_EQ(info.PlayerInfo.Credits, before + earned);
}

TEST_F(RewardsTest, TheBarFillsThroughEveryLevelCrossed) {
  struct Case {
    int oldExp, newExp, levelsCompleted, endLevel;
    float endFill;
  };
  // Levels start at 0, 1000, 3000, 6000 experience.
  const Case cases[] = {
      {500, 500, 0, 1, 0.5f},     // nothing gained: the current fraction, no steps
      {200, 700, 0, 1, 0.7f},     // within a level
      {2600, 4500, 1, 3, 0.5f},   // one level crossed
      {200, 4200, 2, 3, 0.4f},    // two crossed: the bar fills to the end twice
  };
  for (const Case& c : cases) {
    ChangeCreditsUI& rewards = ChangeCreditsUI::Create();
    Run(rewards, rewards.AddLevel(c.oldExp, c.newExp));
    EXPECT_EQ(rewards.LevelsCompleted(), c.levelsCompleted) << c.oldExp << " to " << c.newExp;
    EXPECT_EQ(rewards.Level(), c.endLevel) << c.oldExp << " to " << c.newExp;
    EXPECT_FLOAT_EQ(rewards.Fill(), c.endFill) << c.oldExp << " to " << c.newExp;
  }
}

TEST_F(RewardsTest, ZeroCreditsShowPlusZeroAndTheCountEndsAtOnce) {
  OnlineInfo::Instance()->PlayerInfo.Credits = 400;
  ChangeCreditsUI& rewards = ChangeCreditsUI::Create();
  Run(rewards, rewards.GameAgainstPeople(1000, 1000, 0));
  EXPECT_EQ(rewards.ExtraText(), "+0");
  EXPECT_EQ(rewards.CreditsValue(), 400);
  EXPECT_EQ(OnlineInfo::Instance()->PlayerInfo.Credits, 400);
}

}  // namespace
}  // namespace online
