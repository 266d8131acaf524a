/*
 * Checks when the advert phase between rounds shows something, when it ends and what a networked
 * player tells the server meanwhile. The first test covers the bare rule; the others build an Ads
 * component on a simulated engine, tick once and read its state. Ad() turning true means the phase
 * is over, while Showing() and Waiting() tell why it is not. The round number and the advert count
 * live in the static GameInfo, so it is reset before and after every phase test.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "foundation/game_info.h"
#include "match/ads.h"
#include "net/primitive_data.h"
#include "tests/fake_session.h"

namespace match {
namespace {

TEST(AdsTest, DueOnPhonesAfterEveryOddRound) {
  struct Case {
    bool phone;
    int round;
    bool due;
  };
  // Round 0 is even and so not due, and on the desktop odd rounds are not due either.
  const Case cases[] = {{true, 1, true},  {true, 2, false},  {true, 3, true},  {true, 4, false},
                        {false, 1, false}, {false, 3, false}, {true, 0, false}};
  for (const Case& c : cases) EXPECT_EQ(Ads::AdDue(c.phone, c.round), c.due) << c.phone << " after round " << c.round;
}

class AdsPhaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Start(engine::EngineOptions::Simulated());
    foundation::GameInfo::Reset();
    // Set after the reset, which would otherwise undo it. Round 1 is odd, so an advert is due on a
    // phone unless something else prevents it.
    foundation::GameInfo::rounds = 1;
  }
  void TearDown() override {
    engine::Engine::Shutdown();
    foundation::GameInfo::Reset();
  }
  // The build and the session are filled in before the tick, so the component's first frame
  // already sees them. A null session stands for a game without a network.
  static Ads& Screen(bool phone, foundation::MatchSession* session = nullptr) {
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
  // At 60 frames a second this allows one second beyond the advert's length. The bound keeps a
  // phase that never ends from hanging the test.
  for (int frame = 0; frame < 60 * (Ads::HOUSE_AD_SECONDS + 1) && !ads.Ad(); ++frame) engine::Engine::Tick();
  EXPECT_TRUE(ads.Ad());
  EXPECT_FALSE(ads.Showing());
  // Still one: the advert is counted when it appears and not again when it ends.
  EXPECT_EQ(foundation::GameInfo::adsShown, 1);
}

TEST_F(AdsPhaseTest, ADedicatedServerShowsNoneEvenInAPhoneBuild) {
  // Round 1 on a phone would be due, so the role alone is what suppresses the advert here.
  tests::FakeSession dedicated(foundation::MatchSession::Role::Dedicated);
  Ads& ads = Screen(true, &dedicated);
  EXPECT_TRUE(ads.Ad());
  EXPECT_FALSE(ads.Showing());
  EXPECT_EQ(foundation::GameInfo::adsShown, 0);
}

TEST_F(AdsPhaseTest, ANetworkedPlayerWaitsForTheShopUnlessTheMatchIsOver) {
  using ClientState = foundation::Enums::ClientState;
  // With three rounds, rounds 1 and 2 are followed by a shop and round 3 is not.
  foundation::GameInfo::maxRounds = 3;
  for (int round : {1, 2, 3}) {
    SCOPED_TRACE("after round " + std::to_string(round));
    foundation::GameInfo::rounds = round;
    tests::FakeSession client(foundation::MatchSession::Role::RemoteClient);
    Ads& ads = Screen(false, &client);
    if (round == 3) {
      EXPECT_TRUE(ads.Ad()) << "nothing follows the last round";
      EXPECT_TRUE(client.toServer.empty());
      continue;
    }
    EXPECT_FALSE(ads.Ad());
    EXPECT_TRUE(ads.Waiting());
    // Asserted and not just expected, because the next lines index the first packet.
    ASSERT_EQ(client.toServer.size(), 1u);
    EXPECT_EQ(client.toServer[0].packetType, foundation::Enums::PacketType::ClientState);
    const auto* state = client.toServer[0].MessageAs<net::PrimitiveData>();
    // Both the message type and its byte are checked before the byte is read.
    ASSERT_TRUE(state && state->ToByte());
    EXPECT_EQ(*state->ToByte(), static_cast<std::uint8_t>(ClientState::WaitingAtStatistics));
    // The shop opening ends the phase.
    ads.SetAd(true);
    EXPECT_TRUE(ads.Ad());
    EXPECT_FALSE(ads.Waiting());
  }
}

}  // namespace
}  // namespace match
