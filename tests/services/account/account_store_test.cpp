// The store's guarantees, run alike on SQLite and on a throw-away PostgreSQL server.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "services/account/account_store.h"
#include "services/account/bots_reward.h"
#include "tests/services/account/support/running_service.h"
#include "tests/services/account/support/throwaway_postgres.h"

namespace account::testing {
namespace {

// The tests pass the time into the store's calls instead of reading a clock, so expiry can be
// checked to the second by adding to this value.
constexpr std::int64_t NOW = 1'800'000'000;

// Every test below runs once for each backend name given at the end of the file, and GetParam()
// returns that name.
class AccountStoreTest : public ::testing::TestWithParam<const char*> {
 protected:
  // For "sqlite" `url_` stays empty and Open gets just the folder to work with. For "postgres"
  // each test asks the shared server for a database of its own. When there is no server,
  // GTEST_SKIP leaves SetUp before a store is opened, and GoogleTest then doesn't run the test
  // body, so `store_` is never used while null.
  void SetUp() override {
    if (std::string(GetParam()) == "postgres") {
      std::string whyNot;
      ThrowawayPostgres* postgres = SharedPostgres(whyNot);
      if (!postgres) GTEST_SKIP() << "PostgreSQL skipped: " << whyNot;
      url_ = postgres->FreshDatabase();
    }
    store_ = AccountStore::Open(url_, folder_.Path());
  }

  // A second store on the same database, as after a restart.
  std::unique_ptr<AccountStore> Reopen() { return AccountStore::Open(url_, folder_.Path()); }

  // Returns the id that tokens and purchases need. `name` must be new to the store: a failed
  // creation is reported but doesn't stop the test. Accounts may share the default e-mail, as
  // Gunner and Spotter do in the invitation test.
  std::int64_t Create(const std::string& name, const std::string& email = "a@b.c") {
    EXPECT_TRUE(store_->CreateAccount(name, "hash-of-" + name, email, NOW));
    return store_->FindAccount(name, NOW)->id;
  }

  // Declared before `store_`, so it is destroyed after it: the store is closed while its folder
  // still exists.
  TemporaryFolder folder_;
  std::string url_;
  std::unique_ptr<AccountStore> store_;
};

// The first store is closed before the second one opens, so what is found afterwards came from the
// database and not from memory. The password hash also shows that the refused second creation
// overwrote nothing.
TEST_P(AccountStoreTest, KeepsAccountsAcrossAReopenAndRefusesATakenName) {
  Create("Gunner");
  EXPECT_FALSE(store_->CreateAccount("Gunner", "other", "x@y.z", NOW));
  store_.reset();
  store_ = Reopen();
  const auto found = store_->FindAccount("Gunner", NOW);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->passwordHash, "hash-of-Gunner");
  EXPECT_EQ(found->profile.CreationDate, NOW);
  EXPECT_EQ(found->profile.TankModel, 1);
  EXPECT_FALSE(store_->FindAccount("gunner", NOW)) << "names are exact";
}

// A token's last valid second is the one before its expiry: "digest-1" works at NOW + 99 and is
// gone at NOW + 100.
TEST_P(AccountStoreTest, TokensLiveUntilTheyExpireOrAreRevoked) {
  const auto id = Create("Gunner");
  store_->IssueToken(id, "digest-1", NOW + 100, NOW);
  store_->IssueToken(id, "digest-2", NOW + 200, NOW);
  EXPECT_EQ(store_->FindToken("digest-1", NOW + 99)->account, "Gunner");
  EXPECT_FALSE(store_->FindToken("digest-1", NOW + 100));
  // At NOW + 150 "digest-1" has expired and "digest-2" has 50 seconds left, which is enough to
  // count the account as online.
  EXPECT_EQ(store_->CountOnline(NOW + 150), 1);
  EXPECT_TRUE(store_->FindAccount("Gunner", NOW + 150)->profile.LoggedOn);
  EXPECT_EQ(store_->FindAccount("Gunner", NOW + 150)->profile.LastLogin, NOW);
  EXPECT_TRUE(store_->RevokeToken("digest-2"));
  EXPECT_FALSE(store_->RevokeToken("digest-2"));
  EXPECT_EQ(store_->CountOnline(NOW + 150), 0);
}

// Eight buyers race with 2000 credits for a tank at 1500. If the check and the payment were
// separate steps, two of them could both see 2000 and both buy. Exactly one may succeed, which
// leaves 500 credits and a single entry in Tanks.
TEST_P(AccountStoreTest, APurchaseSpendsOnceEvenWhenRacing) {
  const auto id = Create("Gunner");
  EXPECT_EQ(store_->Purchase(id, "BasicMech", 1500), std::pair(PurchaseOutcome::NotEnoughCredits, std::int64_t{0}));
  store_->AddCredits("Gunner", 2000);
  std::atomic<int> bought = 0;
  std::vector<std::thread> buyers;
  for (int i = 0; i < 8; ++i)
    buyers.emplace_back([&] { bought += store_->Purchase(id, "BasicMech", 1500).first == PurchaseOutcome::Bought; });
  for (auto& buyer : buyers) buyer.join();
  EXPECT_EQ(bought, 1);
  const PlayerInfo profile = store_->FindAccount("Gunner", NOW)->profile;
  EXPECT_EQ(profile.Credits, 500);
  EXPECT_EQ(profile.Tanks, std::vector<std::string>{"BasicMech"});
}

// A report holds the match's counters so far, so the store adds the difference to the report
// before. Rounds go 1, then 2 (adds 1), then 1 again. A counter that fell marks a new match and
// counts in full, which makes 3 rounds in total, and kills make 2 + 1 + 1 = 4.
TEST_P(AccountStoreTest, MatchReportsAddWhatGrewSinceTheLastReport) {
  Create("Gunner");
  PlayerInfo round;
  round.Account = "Gunner";
  round.RoundsPlayed = 1;
  round.Kills = 2;
  EXPECT_TRUE(store_->RecordMatch(round));
  round.RoundsPlayed = 2;
  round.Kills = 3;
  round.MatchesPlayed = 1;
  round.Exp = 200;
  round.Credits = 45;
  EXPECT_TRUE(store_->RecordMatch(round));
  // The next match starts from nothing.
  round = {};
  // The reset cleared the account name too, so it has to be set again.
  round.Account = "Gunner";
  round.RoundsPlayed = 1;
  round.Kills = 1;
  EXPECT_TRUE(store_->RecordMatch(round));
  const PlayerInfo totals = store_->FindAccount("Gunner", NOW)->profile;
  EXPECT_EQ(totals.RoundsPlayed, 3);
  EXPECT_EQ(totals.Kills, 4);
  EXPECT_EQ(totals.MatchesPlayed, 1);
  EXPECT_EQ(totals.Exp, 200);
  EXPECT_EQ(totals.Credits, 45);
  round.Account = "Nobody";
  EXPECT_FALSE(store_->RecordMatch(round));
}

// Eight threads report the same game at the same moment. The judging function runs inside
// RewardBotsGame and gets the history there, so each verdict has to see the games paid before it.
// If two verdicts read the same empty history, both would pay.
TEST_P(AccountStoreTest, SimultaneousGamesAgainstCpuPlayersAreJudgedOneAfterTheOther) {
  const auto id = Create("Gunner");
  const APIGameInfo game{3, 1, 2, 1, false, 100, 0, 0};
  std::atomic<int> paid = 0;
  std::vector<std::thread> reporters;
  for (int i = 0; i < 8; ++i)
    reporters.emplace_back([&] {
      const auto verdict = store_->RewardBotsGame(
          id, NOW, [&](const BotsHistory& history) { return JudgeBotsGame(game, history, NOW); });
      // A verdict that holds an int is a payment, and any other alternative adds 0.
      paid += std::holds_alternative<int>(verdict.first);
    });
  for (auto& reporter : reporters) reporter.join();
  EXPECT_EQ(paid, 1) << "after the first, a game of 100 s cannot fit in no time";
  EXPECT_EQ(store_->FindAccount("Gunner", NOW)->profile.Credits, BotsGameCredits(game));
}

// The server id is the key: the second "eu-1" report replaces the first, so 3 players and round 1
// are listed. "us-1" last reported at NOW - 100, before the limit of NOW - 50, and drops out.
TEST_P(AccountStoreTest, ServersAreListedOnceWhileTheyReport) {
  store_->PublishServer({"eu-1", "Europe", "203.0.113.7", 7777, 1, 8, false, 0, 0}, NOW);
  store_->PublishServer({"eu-1", "Europe", "203.0.113.7", 7777, 3, 8, true, NOW, 1}, NOW + 10);
  store_->PublishServer({"us-1", "America", "198.51.100.2", 7777, 0, 8, false, 0, 0}, NOW - 100);
  const auto listed = store_->ListServers(NOW - 50);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].ServerId, "eu-1");
  EXPECT_EQ(listed[0].Players, 3);
  EXPECT_TRUE(listed[0].GameStarted);
  EXPECT_EQ(listed[0].Round, 1);
}

// The inviter is looked up when an account is created, so the invitation must come first. Either
// the e-mail or the name is enough: Driver matches by address alone and Loader by name alone, and
// the one invitation serves both. Spotter matches neither and gets no inviter.
TEST_P(AccountStoreTest, AnInvitationMakesItsSenderTheInviter) {
  Create("Gunner");
  store_->AddInvitation("Gunner", "Loader", "loader@example.com", NOW);
  Create("Driver", "loader@example.com");
  Create("Loader", "other@example.com");
  Create("Spotter");
  EXPECT_EQ(store_->FindAccount("Driver", NOW)->profile.InvitedBy, "Gunner") << "found by e-mail";
  EXPECT_EQ(store_->FindAccount("Loader", NOW)->profile.InvitedBy, "Gunner") << "found by name";
  EXPECT_EQ(store_->FindAccount("Spotter", NOW)->profile.InvitedBy, "");
}

// The lambda makes the backend's name the end of each test's name, in place of a bare index.
// GoogleTest allows only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Backends, AccountStoreTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace account::testing
