#pragma once
// The web API: one entry point that takes a request as the HTTPS layer hands it over and
// returns the answer to send. It checks the key of every request, reads the JSON bodies, and
// answers refusals as `success` false with a message key that the game translates; a body it
// cannot read gets a 400 with the same kind of JSON answer.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "services/account/account_store.h"
#include "services/account/clock.h"
#include "services/account/credentials.h"
#include "services/account/login_limiter.h"
#include "services/account/records.h"
#include "services/account/service_data.h"

namespace account {

struct ApiRequest {
  std::string method;  // "GET" or "POST"
  std::string endpoint;  // the path without its leading "/"
  std::map<std::string, std::string> query;  // already percent-decoded
  std::string tokenHeader;
  std::string body;
  std::string address;  // the peer's IP address
};

struct ApiReply {
  int status = 200;
  std::string body;
  std::string token;  // sent as the "token" header when not empty
};

struct ServiceKeys {
  std::string api;     // the game's key: every endpoint except the servers'
  std::string server;  // the dedicated servers' key: every endpoint
};

struct ServicePolicy {
  std::int64_t tokenSeconds = 24 * 3600;
  std::int64_t serverListSeconds = 180;
};

class AccountService {
 public:
  AccountService(AccountStore& store, ServiceData data, ServiceKeys keys, PasswordHasher& hasher, Clock clock,
                 ServicePolicy policy = {});

  ApiReply Handle(const ApiRequest& request);

  // The paths served, for the HTTPS layer to route.
  static std::vector<std::string> Endpoints();

 private:
  friend struct EndpointTable;

  ApiReply Login(const ApiRequest& request);
  ApiReply RenewToken(const ApiRequest& request);
  ApiReply Logout(const ApiRequest& request);
  ApiReply NewAccount(const ApiRequest& request);
  ApiReply PlayerData(const ApiRequest& request);
  ApiReply PlayersOnline(const ApiRequest& request);
  ApiReply GetServers(const ApiRequest& request);
  ApiReply UpdateServer(const ApiRequest& request);
  ApiReply UpdatePlayer(const ApiRequest& request);
  ApiReply UpdatePlayerCredits(const ApiRequest& request);
  ApiReply VerifyPlayer(const ApiRequest& request);
  ApiReply Shop(const ApiRequest& request);
  ApiReply News(const ApiRequest& request);
  ApiReply Purchase(const ApiRequest& request);
  ApiReply FinishGameAgainstBots(const ApiRequest& request);
  ApiReply InviteFriend(const ApiRequest& request);

  // Checks the password under the login limits; the account when it matches, else the
  // refusal to send.
  std::variant<StoredAccount, ApiReply> CheckPassword(const APIAccount& credentials, const std::string& address);
  std::string IssueToken(std::int64_t accountId);
  // The owner of an "account&token" header, when the token is live and is that account's.
  std::optional<TokenOwner> AccountOfHeader(const std::string& header);
  std::optional<TokenOwner> OwnerOfToken(const std::string& account, const std::string& token);

  AccountStore& store_;
  ServiceData data_;
  ServiceKeys keys_;
  PasswordHasher& hasher_;
  Clock clock_;
  ServicePolicy policy_;
  LoginLimiter limiter_;
};

}  // namespace account
