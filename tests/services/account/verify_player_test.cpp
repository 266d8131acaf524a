// A dedicated server asking whether a player's login token is a live login of the account the
// player is named after, on SQLite and on a throw-away PostgreSQL server.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/services/account/support/api_calls.h"
#include "tests/services/account/support/throwaway_postgres.h"

namespace account::testing {
namespace {

// Runs one table of token checks against a fresh service for each backend named by the test
// parameter. SetUp picks the database, an empty URL meaning SQLite, and skips the test where
// PostgreSQL cannot start. Each row then obtains its token, possibly changing the service's state
// on the way, and asks about Alice with it. TokenOf cuts the account name and "&" off the header
// that LogIn builds. The client is declared after the service, so it is destroyed first.
class VerifyPlayerTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    std::string url;
    if (std::string(GetParam()) == "postgres") {
      std::string whyNot;
      ThrowawayPostgres* postgres = SharedPostgres(whyNot);
      if (!postgres) GTEST_SKIP() << "PostgreSQL skipped: " << whyNot;
      url = postgres->FreshDatabase();
    }
    service = std::make_unique<RunningService>(url);
    client = service->Client();
  }

  // A fresh login's token alone, as the game client holds it.
  std::string TokenOf(const std::string& name) {
    const std::string header = LogIn(*client, name).token;
    return header.substr(header.rfind('&') + 1);
  }

  std::unique_ptr<RunningService> service;
  std::unique_ptr<httplib::SSLClient> client;
};

TEST_P(VerifyPlayerTest, OnlyALiveTokenOfTheNamedAccountAskedWithTheServerKeyIsVerified) {
  ASSERT_TRUE(Register(*client, "Alice").success);
  ASSERT_TRUE(Register(*client, "Mallory").success);
  struct Case {
    const char* what;
    // A function and not a string, so the login happens when the row's turn comes and not while
    // the table is being built.
    std::function<std::string()> token;  // may change the service's state first
    const char* key;
    int status;
    bool verified;
  };
  const Case cases[] = {
      {"a live token of that account", [&] { return TokenOf("Alice"); }, SERVER_KEY, 200, true},
      {"another account's live token", [&] { return TokenOf("Mallory"); }, SERVER_KEY, 200, false},
      {"a stale token",
       [&] {
         const std::string token = TokenOf("Alice");
         // Moves the clock on by a day for good. Later rows are not affected, because they log in
         // anew at the later time.
         service->Now() += 24 * 3600;
         return token;
       },
       SERVER_KEY, 200, false},
      {"a revoked token",
       [&] {
         const std::string token = TokenOf("Alice");
         Post(*client, "logout", APIAccount{"Alice", ""}, token);
         return token;
       },
       SERVER_KEY, 200, false},
      {"no token", [] { return std::string(); }, SERVER_KEY, 200, false},
      {"a game client's key", [&] { return TokenOf("Alice"); }, API_KEY, 401, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // The token under test travels in the body; the token header stays empty, so the key alone
    // identifies the caller.
    const auto result = Post(*client, "verifyplayer", APIAccountToken{"Alice", test.token()}, "", test.key);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, test.status);
    const Response answer = Read<Response>(result);
    EXPECT_EQ(answer.success, test.verified);
    // A bad token is a normal answer with status 200 and this message, while a wrong key is
    // refused with 401, so the message is not checked there.
    if (!test.verified && test.status == 200) EXPECT_EQ(answer.message, "Messages.InvalidToken");
  }
}

// Uses the parameter as the test's suffix, so a report shows "sqlite" or "postgres" and not an
// index.
INSTANTIATE_TEST_SUITE_P(Backends, VerifyPlayerTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace account::testing
