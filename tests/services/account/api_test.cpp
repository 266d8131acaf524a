// The web API over HTTPS on loopback, as the game and the dedicated servers call it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/services/account/support/api_calls.h"

namespace account::testing {
namespace {

// GoogleTest builds a new fixture for each test, so each one gets its own service and client, and
// no account, lock or clock change carries over to the next.
class AccountApiTest : public ::testing::Test {
 protected:
  RunningService service;
  // Made from `service`, so it must be declared after it: members are built in this order and
  // destroyed in reverse, the client first.
  std::unique_ptr<httplib::SSLClient> client = service.Client();

  // The name goes into the URL as it stands. One with characters that mean something in a query
  // has to pass through PercentEncoded first.
  PlayerInfo Profile(const std::string& escapedName) {
    return Read<PlayerInfo>(client->Get(Url("playerdata?account=" + escapedName).c_str()));
  }
  // `token` is the string LogIn returns, the account name and the token joined by '&', not the
  // bare token from the response header.
  Response Purchase(const std::string& token, const std::string& id) {
    return Read<Response>(Post(*client, "purchase", APIPurchase{id}, token));
  }
  // This endpoint answers 401 to the game's key, which Post sends by default, so the server key is
  // given and the token left empty.
  Response GiveCredits(const std::string& name, int credits) {
    return Read<Response>(Post(*client, "updateplayercredits", APIAccountCredits{name, credits}, "", SERVER_KEY));
  }
};

// Encodes byte by byte, leaving just the characters that a URL may hold unescaped. '&' is 0x26 and
// becomes %26, and the three UTF-8 bytes of 戦 become %E6%88%A6. The bytes are read as unsigned
// because a negative char would be an invalid argument to isalnum and would give a negative index
// into HEX.
std::string PercentEncoded(const std::string& text) {
  static const char* HEX = "0123456789ABCDEF";
  std::string encoded;
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += HEX[c >> 4];
      encoded += HEX[c & 15];
    }
  }
  return encoded;
}

// Each refusal has its own message key, and the bad registrations differ from an acceptable one in
// one respect: a taken name, a name of two letters, a name with spaces, an address without '@', a
// password of two letters.
TEST_F(AccountApiTest, RegistersLogsInAndRefusesWhatItCannotAccept) {
  EXPECT_TRUE(Register(*client, "Gunner").success);
  EXPECT_EQ(Register(*client, "Gunner").message, "Messages.UsernameTaken");
  EXPECT_EQ(Register(*client, "ab").message, "Messages.InvalidUsername");
  EXPECT_EQ(Register(*client, "a b c").message, "Messages.InvalidUsername");
  EXPECT_EQ(Register(*client, "Loader", "secret", "no-at-sign").message, "Messages.InvalidEmail");
  EXPECT_EQ(Register(*client, "Loader", "pw").message, "Messages.PasswordTooShort");

  // Posts directly instead of through LogIn, because the token travels in a response header and
  // the test needs both the header and the body.
  const auto result = Post(*client, "login", APIAccount{"Gunner", "secret"});
  ASSERT_TRUE(result);
  const std::string token = result->get_header_value("token");
  EXPECT_EQ(token.size(), 64u) << "256 random bits in hexadecimal";
  const auto answer = Read<APILoginResponse>(result);
  EXPECT_TRUE(answer.success);
  EXPECT_EQ(answer.message.Account, "Gunner");
  // The login answer carries the whole profile, but the password member must come back empty.
  EXPECT_EQ(answer.message.Password, "");
  EXPECT_TRUE(answer.message.LoggedOn);
  EXPECT_EQ(Read<Response>(client->Get(Url("playersonline").c_str())).message, "1");
  // LogIn puts "Gunner&" in front of its token, so the first token gets the same prefix here.
  // Without it the two strings would differ even if the service handed out the same token twice.
  EXPECT_NE(LogIn(*client, "Gunner").token, "Gunner&" + token) << "every login draws a new token";
}

// One wrong password here and four in the loop make five for Gunner, after which even the right
// password is refused. Moving the service's clock on by 900 seconds lifts the lock.
TEST_F(AccountApiTest, WrongPasswordsLockTheAccountForAWhile) {
  Register(*client, "Gunner");
  EXPECT_EQ(LogIn(*client, "Gunner", "wrong").answer.message, "Messages.WrongCredentials");
  // An unknown name gets the same answer as a wrong password, so the answer doesn't tell whether
  // an account exists.
  EXPECT_EQ(LogIn(*client, "Nobody").answer.message, "Messages.WrongCredentials");
  for (int attempt = 0; attempt < 4; ++attempt) LogIn(*client, "Gunner", "wrong");
  EXPECT_EQ(LogIn(*client, "Gunner").answer.message, "Messages.TooManyAttempts");
  // Now() gives a reference to the service's clock, so the test moves time on without waiting.
  service.Now() += 15 * 60;
  EXPECT_TRUE(LogIn(*client, "Gunner").answer.success);
}

// The 20 failures go to 20 different names, one each, so no single account reaches its own limit.
// What they share is the calling address, and that is why Gunner's first login, with the right
// password, is refused as well.
TEST_F(AccountApiTest, AnAddressGuessingAtManyAccountsIsLockedOut) {
  Register(*client, "Gunner");
  for (int attempt = 0; attempt < 20; ++attempt)
    EXPECT_FALSE(LogIn(*client, "guess" + std::to_string(attempt), "wrong").answer.success);
  EXPECT_EQ(LogIn(*client, "Gunner").answer.message, "Messages.TooManyAttempts");
  // renewtoken also takes a name and a password, so it has to obey the same lock. Otherwise it
  // would be a way around the one on login.
  EXPECT_EQ(Read<Response>(Post(*client, "renewtoken", APIAccount{"Gunner", "secret"})).message,
            "Messages.TooManyAttempts");
}

TEST_F(AccountApiTest, AStaleTokenIsRefusedAndARenewedOneWorks) {
  Register(*client, "Gunner");
  const std::string token = LogIn(*client, "Gunner").token;
  // NotEnoughCredits is the sign of an accepted token here and in the tests below: Gunner has no
  // credits, so a valid token gets as far as the price check and an invalid one stops earlier with
  // InvalidToken.
  EXPECT_EQ(Purchase(token, "BasicMech").message, "Messages.NotEnoughCredits");
  // Keeps the token after the '&' and changes just the name in front of it.
  EXPECT_EQ(Purchase("Other&" + token.substr(token.find('&') + 1), "BasicMech").message, "Messages.InvalidToken")
      << "a token works for its own account only";
  // The token is refused when exactly 24 hours have passed, and with no valid token left the
  // profile shows the player as logged off.
  service.Now() += 24 * 3600;
  EXPECT_EQ(Purchase(token, "BasicMech").message, "Messages.InvalidToken");
  EXPECT_FALSE(Profile("Gunner").LoggedOn);

  const auto renewed = Post(*client, "renewtoken", APIAccount{"Gunner", "secret"});
  ASSERT_TRUE(renewed);
  EXPECT_TRUE(Read<Response>(renewed).success);
  const std::string fresh = "Gunner&" + renewed->get_header_value("token");
  EXPECT_EQ(Purchase(fresh, "BasicMech").message, "Messages.NotEnoughCredits");

  // logout takes the bare token, so substr(7) cuts off the seven characters of "Gunner&". The next
  // purchase shows that the token is dead at once, well before its expiry.
  EXPECT_TRUE(Read<Response>(Post(*client, "logout", APIAccount{"Gunner", ""}, fresh.substr(7))).success);
  EXPECT_EQ(Purchase(fresh, "BasicMech").message, "Messages.InvalidToken");
}

// '&', '+', '%' and '=' all have a meaning in a query string, and an unescaped '+' is commonly
// read as a space, so the name survives only if both sides treat the escapes alike. The last two
// characters add bytes outside ASCII.
TEST_F(AccountApiTest, APercentEncodedAccountNameFindsItsProfile) {
  const std::string name = "Tom&Jerry+%=戦車";
  ASSERT_TRUE(Register(*client, name).success);
  EXPECT_EQ(Profile(PercentEncoded(name)).Account, name);
  const std::string token = LogIn(*client, name).token;
  // The '&' in the name is also the character that separates name and token. Splitting at the
  // first one would leave "Tom" as the account and refuse the token.
  EXPECT_EQ(Purchase(token, "BasicMech").message, "Messages.NotEnoughCredits") << "the name itself holds an &";
  EXPECT_EQ(client->Get(Url("playerdata?account=Nobody").c_str())->status, 404);
}

// Sends two reports from one match, whose counters run on from the first to the second.
// RoundsPlayed goes from 1 to 3 and must end at 3, where adding both reports would give 4. Damage
// goes from 60 to 150 and must end at 150, not 210.
TEST_F(AccountApiTest, UpdatePlayerAddsAMatchToTheTotalsAndNeverTouchesTheSecrets) {
  Register(*client, "Gunner", "secret", "gunner@example.com");
  // Every member set, the secrets too: a report must not change them.
  const std::string afterRoundOne =
      R"({"Account":"Gunner","Password":"hijack","Email":"evil@example.com","MatchesWon":0,"RoundsWon":1,)"
      R"("MatchesPlayed":0,"RoundsPlayed":1,"Shots":4,"Hits":2,"Kills":1,"Deaths":0,"DirectHits":1,"Damage":60,)"
      R"("Exp":0,"CreationDate":5,"LastLogin":6,"LoggedOn":true,"Tanks":["SKP-1"],"TankModel":3,"Elo":900,)"
      R"("Credits":0,"InvitedBy":"Someone"})";
  const std::string lastRound =
      R"({"Account":"Gunner","Password":"hijack","Email":"evil@example.com","MatchesWon":1,"RoundsWon":2,)"
      R"("MatchesPlayed":1,"RoundsPlayed":3,"Shots":10,"Hits":5,"Kills":3,"Deaths":1,"DirectHits":2,"Damage":150,)"
      R"("Exp":340,"CreationDate":5,"LastLogin":6,"LoggedOn":true,"Tanks":["SKP-1"],"TankModel":3,"Elo":900,)"
      R"("Credits":150,"InvitedBy":"Someone"})";
  EXPECT_EQ(Post(*client, "updateplayer", afterRoundOne)->status, 401) << "the game's key cannot report matches";
  EXPECT_TRUE(Read<Response>(Post(*client, "updateplayer", afterRoundOne, "", SERVER_KEY)).success);
  EXPECT_TRUE(Read<Response>(Post(*client, "updateplayer", lastRound, "", SERVER_KEY)).success);

  // Tanks, InvitedBy and the login password are checked as well as the totals, because the reports
  // carried values for them that must be ignored.
  const PlayerInfo totals = Profile("Gunner");
  EXPECT_EQ(totals.Password, "");
  EXPECT_EQ(totals.Email, "");
  EXPECT_EQ(totals.MatchesWon, 1);
  EXPECT_EQ(totals.MatchesPlayed, 1);
  EXPECT_EQ(totals.RoundsPlayed, 3) << "the match's counters so far, not their sum over the reports";
  EXPECT_EQ(totals.RoundsWon, 2);
  EXPECT_EQ(totals.Shots, 10);
  EXPECT_EQ(totals.Damage, 150);
  EXPECT_EQ(totals.Exp, 340);
  EXPECT_EQ(totals.Credits, 150);
  EXPECT_TRUE(totals.Tanks.empty()) << "a report cannot hand out tanks";
  EXPECT_EQ(totals.InvitedBy, "");
  // The old password still works and the one from the reports doesn't, which shows what the blank
  // Password in the profile can't: that the stored one was left alone.
  EXPECT_TRUE(LogIn(*client, "Gunner", "secret").answer.success);
  EXPECT_FALSE(LogIn(*client, "Gunner", "hijack").answer.success);

  // Checks the raw JSON, since reading it into PlayerInfo would hide the order of the members.
  // ordered_json keeps them as they came, while the plain json type would sort them by name and
  // make this comparison useless.
  const auto wire = nlohmann::ordered_json::parse(client->Get(Url("playerdata?account=Gunner").c_str())->body);
  std::vector<std::string> members;
  for (const auto& [name, value] : wire.items()) members.push_back(name);
  EXPECT_EQ(members, (std::vector<std::string>{"Account", "Password", "Email", "MatchesWon", "RoundsWon",
                                               "MatchesPlayed", "RoundsPlayed", "Shots", "Hits", "Kills", "Deaths",
                                               "DirectHits", "Damage", "Exp", "CreationDate", "LastLogin",
                                               "LoggedOn", "Tanks", "TankModel", "Elo", "Credits", "InvitedBy"}));
}

TEST_F(AccountApiTest, ADedicatedServerPublishesItselfAndIsListed) {
  // The third value, the address, is left empty so that the service has to fill in the one the
  // call came from.
  ServerInfo server{"eu-1", "Europe One", "", 7777, 8, 8, true, 1'799'999'000, 2};
  EXPECT_EQ(Post(*client, "updateserver", server)->status, 401) << "the game's key cannot publish servers";
  EXPECT_TRUE(Read<Response>(Post(*client, "updateserver", server, "", SERVER_KEY)).success);

  auto listed = Read<ServerInfoWrapper>(client->Get(Url("getservers").c_str())).ServerList;
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].ServerName, "Europe One");
  EXPECT_EQ(listed[0].ServerAddress, "127.0.0.1") << "no address given: the one it called from";
  EXPECT_EQ(listed[0].Players, 8);
  EXPECT_TRUE(listed[0].GameStarted);
  EXPECT_EQ(listed[0].GameStartTime, 1'799'999'000);

  // The same id reports again with other values, so the entry must be replaced, and the address
  // given here must win over the caller's.
  server.ServerAddress = "203.0.113.7";
  server.Players = 1;
  server.GameStarted = false;
  Post(*client, "updateserver", server, "", SERVER_KEY);
  listed = Read<ServerInfoWrapper>(client->Get(Url("getservers").c_str())).ServerList;
  ASSERT_EQ(listed.size(), 1u) << "a server is listed once, as it last reported";
  EXPECT_EQ(listed[0].ServerAddress, "203.0.113.7");
  EXPECT_FALSE(listed[0].GameStarted);

  // Published servers report every minute: one silent for a few minutes has gone.
  service.Now() += 180;
  // The last report is exactly 180 seconds old here and still counts. One second later, at 181,
  // the server is gone from the list.
  EXPECT_EQ(Read<ServerInfoWrapper>(client->Get(Url("getservers").c_str())).ServerList.size(), 1u);
  service.Now() += 1;
  EXPECT_TRUE(Read<ServerInfoWrapper>(client->Get(Url("getservers").c_str())).ServerList.empty());
}

// Follows one account through the shop. Credits go from 0 to 2000 and, after a tank at 1500, to
// 500. The successful answers carry the new balance as text in `message`.
TEST_F(AccountApiTest, APurchaseIsRefusedWithoutCreditsAndAcceptedWithThem) {
  Register(*client, "Gunner");
  const std::string token = LogIn(*client, "Gunner").token;
  const auto shop = Read<ShopItemWrapper>(client->Get(Url("shop").c_str())).ShopItemList;
  ASSERT_FALSE(shop.empty());
  EXPECT_EQ(shop[0].Id, "BasicMech");
  EXPECT_EQ(shop[0].Credits, 1500);

  EXPECT_EQ(Purchase(token, "BasicMech").message, "Messages.NotEnoughCredits");
  EXPECT_EQ(Post(*client, "updateplayercredits", APIAccountCredits{"Gunner", 2000})->status, 401);
  EXPECT_EQ(GiveCredits("Gunner", 2000).message, "2000");
  // Tiger isn't sold, and the credits would be enough for a tank at 1500, so the refusal can only
  // come from the unknown id.
  EXPECT_EQ(Purchase(token, "Tiger").message, "Messages.UnknownItem");
  const Response bought = Purchase(token, "BasicMech");
  EXPECT_TRUE(bought.success);
  EXPECT_EQ(bought.message, "500");
  // With 500 credits left a second BasicMech is too dear as well, so this answer shows that
  // ownership is checked before the price.
  EXPECT_EQ(Purchase(token, "BasicMech").message, "Messages.AlreadyOwned");
  // SKP-1 is a known item that isn't owned yet, so this purchase gets as far as the price and
  // fails there.
  EXPECT_EQ(Purchase(token, "SKP-1").message, "Messages.NotEnoughCredits");
  const PlayerInfo profile = Profile("Gunner");
  EXPECT_EQ(profile.Tanks, std::vector<std::string>{"BasicMech"});
  EXPECT_EQ(profile.Credits, 500);
}

// Follows the balance and the clock together. The four paid games bring it to 50, 65, 115 and 165,
// and the refused reports between them must leave it as it was.
TEST_F(AccountApiTest, AGameAgainstCpuPlayersPaysOnlyWhenPlausible) {
  Register(*client, "Gunner");
  const std::string token = LogIn(*client, "Gunner").token;
  const auto report = [&](const APIGameInfo& game) {
    return Read<Response>(Post(*client, "finishgamevsbots", game, token));
  };
  // Pays 3 * 5 for the rounds, 2 * 10 for the rounds won and 3 * 5 for winning the match, 50 in
  // all. The 400 is the length of the game in seconds.
  const APIGameInfo won{3, 2, 4, 3, true, 400, 0, 0};
  // Sent first with a bad token: had this report been counted, the same game would be refused as
  // too soon on the next line.
  EXPECT_EQ(Read<Response>(Post(*client, "finishgamevsbots", won, "Gunner&0000")).message, "Messages.InvalidToken");
  const Response paid = report(won);
  EXPECT_TRUE(paid.success);
  EXPECT_EQ(paid.message, "50") << "5 a round, 10 a round won, 5 a round for the win";
  EXPECT_EQ(report(won).message, "Messages.InvalidGameReport") << "400 s of play in no time since the last game";
  // 600 seconds leave room for a game of 400, so the refusal that follows is due to the pace
  // alone: 60 seconds for 3 rounds.
  service.Now() += 600;
  EXPECT_EQ(report({3, 0, 2, 1, false, 60, 0, 0}).message, "Messages.InvalidGameReport") << "20 s a round is too quick";
  // The same game at 400 seconds is paid. With no round won and the match lost it earns 3 * 5 =
  // 15, and `message` holds the new balance, 50 + 15 = 65.
  EXPECT_EQ(report({3, 0, 2, 1, false, 400, 0, 0}).message, "65");
  for (int game = 0; game < 2; ++game) {
    service.Now() += 500;
    EXPECT_TRUE(report(won).success);
  }
  // Again enough time for a game of 400 seconds, so it is the number of paid games, four by now,
  // that gets this report refused.
  service.Now() += 500;
  EXPECT_EQ(report(won).message, "Messages.TooManyReports");
  EXPECT_EQ(Profile("Gunner").Credits, 165);
}

// The inviter comes from the token the invitation was sent with, not from a member of the request.
// Loader then registers with both the invited name and the invited address.
TEST_F(AccountApiTest, AnInvitedFriendJoinsWithItsInviterOnRecord) {
  Register(*client, "Gunner");
  const std::string token = LogIn(*client, "Gunner").token;
  // An invitation reuses the registration request, with the password left empty.
  const auto invite = [&](const APINewAccount& friendToBe, const std::string& header) {
    return Read<Response>(Post(*client, "invitefriend", friendToBe, header));
  };
  EXPECT_EQ(invite({"Loader", "", "loader@example.com"}, "Gunner&0000").message, "Messages.InvalidToken");
  EXPECT_EQ(invite({"Loader", "", "not-an-address"}, token).message, "Messages.InvalidEmail");
  EXPECT_TRUE(invite({"Loader", "", "loader@example.com"}, token).success);
  Register(*client, "Loader", "secret", "loader@example.com");
  EXPECT_EQ(Profile("Loader").InvitedBy, "Gunner");
}

// Sends one faulty request after another to the same service. Each must be answered with its HTTP
// status and a JSON body that says why, and the registration at the end shows that none of them
// stopped the service.
TEST_F(AccountApiTest, BadRequestsGetAClearJsonAnswerAndChangeNothing) {
  struct Case {
    const char* what;
    std::string endpoint, body, key;
    int status;
    const char* message;
  };
  // The faults are met at different stages: the size of the body, the key, the name of the
  // endpoint, the JSON itself and the types and ranges of its members. `what` names the case in a
  // failure text.
  const std::vector<Case> cases{
      {"not JSON", "login", "{\"account\":", API_KEY, 400, "Messages.InvalidRequest"},
      {"not an object", "newaccount", "[1,2,3]", API_KEY, 400, "Messages.InvalidRequest"},
      {"a member of the wrong type", "login", R"({"account":7,"password":"x"})", API_KEY, 400,
       "Messages.InvalidRequest"},
      {"a number out of range", "finishgamevsbots", R"({"rounds":99999999999})", API_KEY, 400,
       "Messages.InvalidRequest"},
      {"a deep nest", "login", std::string(5000, '[') + std::string(5000, ']'), API_KEY, 400,
       "Messages.InvalidRequest"},
      {"too large", "login", std::string(64 * 1024, ' '), API_KEY, 413, "Messages.RequestTooLarge"},
      {"no such endpoint", "teleport", "{}", API_KEY, 404, "Messages.UnknownRequest"},
      {"no key", "login", "{}", "", 401, "Messages.InvalidKey"},
      {"an unknown key", "login", "{}", "00000000-0000-0000-0000-000000000000", 401, "Messages.InvalidKey"},
  };
  for (const Case& c : cases) {
    const auto result = Post(*client, c.endpoint, c.body, "", c.key);
    // An empty result means that no HTTP answer came at all, for instance because the connection
    // broke. The status can't be read then, so the test has to stop.
    ASSERT_TRUE(result) << c.what;
    EXPECT_EQ(result->status, c.status) << c.what;
    const auto answer = Read<Response>(result);
    EXPECT_FALSE(answer.success) << c.what;
    EXPECT_EQ(answer.message, c.message) << c.what;
  }
  // login exists but takes POST, so a GET gets 405 and not the 404 of an unknown endpoint.
  EXPECT_EQ(client->Get(Url("login").c_str())->status, 405);
  EXPECT_TRUE(Register(*client, "Gunner").success) << "the service goes on serving";
}

}  // namespace
}  // namespace account::testing
