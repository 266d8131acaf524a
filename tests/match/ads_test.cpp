#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "foundation/game_info.h"
#include "match/ads.h"
#include "tests/fake_session.h"

namespace match {
namespace {

TEST(AdsTest, DueOnPhonesAfterEveryOddRound) {
  struct Case {
    bool phone;
    int round;
    bool due;
  };
  const Case cases[] = {{true, 1, true},  {true, 2, false},  {true, 3, true},  {true, 4, false},
                        {false, 1, false}, {false, 3, false}, {true, 0, false}};
  for (const Case& c : cases) EXPECT_EQ(Ads::AdDue(c.phone, c.round), c.due) << c.phone << " after round " << c.round;
}

class AdsPhaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Start(engine::EngineOptions::Simulated());
    foundation::GameInfo::Reset();
    foundation::GameInfo::rounds = 1;
  }
  void TearDown() override {
    engine::Engine::Shutdown();
    foundation::GameInfo::Reset();
  }
  static Ads& Screen(bool phone, const foundation::MatchSession* session = nullptr) {
    auto& ads = engine::GameObject::Create("Ads")->AddComponent<Ads>();
    ads.phoneBuild = phone;
    ads.session = session;
    engine::Engine::Tick();
    return ads;
  }
};

TEST_F(AdsPhaseTest, OnTheDesktopThePhaseEndsAtOnce) {
  Ads& ads = Screen(false);
  EXPECT_TRUE(ads.Ad());
  EXPECT_FALSE(ads.Showing());
  EXPECT_EQ(foundation::GameInfo::adsShown, 0);
}

TEST_F(AdsPhaseTest, OnAPhoneTheHouseAdvertIsCountedAndEndsThePhaseAfterItsSeconds) {
  Ads& ads = Screen(true);
  EXPECT_TRUE(ads.Showing());
  EXPECT_FALSE(ads.Ad());
  EXPECT_EQ(foundation::GameInfo::adsShown, 1);
  for (int frame = 0; frame < 60 * (Ads::HOUSE_AD_SECONDS + 1) && !ads.Ad(); ++frame) engine::Engine::Tick();
  EXPECT_TRUE(ads.Ad());
  EXPECT_FALSE(ads.Showing());
  EXPECT_EQ(foundation::GameInfo::adsShown, 1);
}

TEST_F(AdsPhaseTest, ADedicatedServerShowsNoneEvenInAPhoneBuild) {
  tests::FakeSession dedicated(foundation::MatchSession::Role::Dedicated);
  Ads& ads = Screen(true, &dedicated);
  EXPECT_TRUE(ads.Ad());
  EXPECT_FALSE(ads.Showing());
  EXPECT_EQ(foundation::GameInfo::adsShown, 0);
}

}  // namespace
}  // namespace match
