/*
 * Routes a request to its handler by way of a table of paths, checking path, method and key in
 * that order before any handler runs, and turns exceptions into replies. The other methods deal
 * with passwords and tokens. CheckPassword asks the limiter before it touches the store and
 * reports the outcome back to it. Tokens go to the store as digests, and a lookup digests the
 * presented token in the same way.
 */
#include "services/account/account_service.h"

#include <utility>

#include "services/account/api_reply.h"
#include "services/account/service_log.h"

namespace account {
// Member pointers to private handlers: the table lives where they may be named.
struct EndpointTable {
  struct Endpoint {
    const char* path;
    const char* method;
    bool serversOnly;  // reached with the server key alone
    ApiReply (AccountService::*handler)(const ApiRequest&);
  };

  static const std::vector<Endpoint>& All() {
    using S = AccountService;
    // Paths have to be unique, since Handle takes the last entry that matches. It also keeps a
    // pointer into this vector, which is constant and lives as long as the program.
    static const std::vector<Endpoint> endpoints{
        {"login", "POST", false, &S::Login},
        {"renewtoken", "POST", false, &S::RenewToken},
        {"logout", "POST", false, &S::Logout},
        {"newaccount", "POST", false, &S::NewAccount},
        {"playerdata", "GET", false, &S::PlayerData},
        {"playersonline", "GET", false, &S::PlayersOnline},
        {"getservers", "GET", false, &S::GetServers},
        {"shop", "GET", false, &S::Shop},
        {"motd", "GET", false, &S::News},
        {"purchase", "POST", false, &S::Purchase},
        {"finishgamevsbots", "POST", false, &S::FinishGameAgainstBots},
        {"invitefriend", "POST", false, &S::InviteFriend},
        {"updateserver", "POST", true, &S::UpdateServer},
        {"updateplayer", "POST", true, &S::UpdatePlayer},
        {"updateplayercredits", "POST", true, &S::UpdatePlayerCredits},
        {"verifyplayer", "POST", true, &S::VerifyPlayer},
    };
    return endpoints;
  }
};

AccountService::AccountService(AccountStore& store, ServiceData data, ServiceKeys keys, PasswordHasher& hasher,
                               Clock clock, ServicePolicy policy)
    : store_(store),
      data_(std::move(data)),
      keys_(std::move(keys)),
      hasher_(hasher),
      clock_(clock),
      policy_(policy),
      limiter_(clock) {}

std::vector<std::string> AccountService::Endpoints() {
  std::vector<std::string> paths;
  for (const EndpointTable::Endpoint& endpoint : EndpointTable::All()) paths.emplace_back(endpoint.path);
  return paths;
}

ApiReply AccountService::Handle(const ApiRequest& request) {
  const EndpointTable::Endpoint* endpoint = nullptr;
  for (const EndpointTable::Endpoint& candidate : EndpointTable::All())
    if (request.endpoint == candidate.path) endpoint = &candidate;
  if (!endpoint) return Refused("Messages.UnknownRequest", 404);
  if (request.method != endpoint->method) return Refused("Messages.InvalidRequest", 405);

  const auto key = request.query.find("key");
  const std::string given = key == request.query.end() ? std::string() : key->second;
  // The server key opens all endpoints, the api key those not marked serversOnly: "shop" passes
  // with either, "updateserver" with the api key gets 401.
  const bool serverKey = SecretsEqual(given, keys_.server);
  if (!serverKey && (endpoint->serversOnly || !SecretsEqual(given, keys_.api))) {
    log::Warning("Refused " + request.endpoint + " from " + request.address + ": wrong key");
    return Refused("Messages.InvalidKey", 401);
  }
  // Clauses are tried in order, so the one for RecordError must stay ahead of the general one for
  // a malformed record to be answered with 400 and not 500. The exception's text goes to the log;
  // the caller receives just the message key.
  try {
    return (this->*endpoint->handler)(request);
  } catch (const RecordError& error) {
    log::Warning("Refused " + request.endpoint + " from " + request.address + ": " + error.what());
    return Refused("Messages.InvalidRequest", 400);
  } catch (const std::exception& error) {
    log::Error("Failed " + request.endpoint + " from " + request.address + ": " + error.what());
    return Refused("Messages.InternalServerError", 500);
  }
}

// Gives back the stored account, or the reply to send in its place.
std::variant<StoredAccount, ApiReply> AccountService::CheckPassword(const APIAccount& credentials,
                                                                    const std::string& address) {
  // Asked first, so a blocked attempt costs neither a lookup nor a hash check. Even the right
  // password is refused while the block lasts.
  if (!limiter_.Allowed(credentials.account, address)) {
    log::Warning("Login of " + credentials.account + " from " + address + " refused: too many attempts");
    return Refused("Messages.TooManyAttempts");
  }
  auto stored = store_.FindAccount(credentials.account, clock_());
  // An unknown name and a wrong password both count as a failed attempt and get the same reply.
  if (!stored || !hasher_.Verify(stored->passwordHash, credentials.password)) {
    limiter_.Failed(credentials.account, address);
    log::Info("Login of " + credentials.account + " from " + address + " refused: wrong name or password");
    return Refused("Messages.WrongCredentials");
  }
  limiter_.Succeeded(credentials.account);
  return std::move(*stored);
}

// The plain token exists in the return value alone; the store receives its digest, so a lost token
// has to be replaced by a new one.
std::string AccountService::IssueToken(std::int64_t accountId) {
  const std::string token = NewToken();
  // Read once, so that issue and expiry agree: at 1000 with tokenSeconds 3600, the token is stored
  // as issued at 1000 and expiring at 4600.
  const std::int64_t now = clock_();
  store_.IssueToken(accountId, TokenDigest(token), now + policy_.tokenSeconds, now);
  return token;
}

std::optional<TokenOwner> AccountService::AccountOfHeader(const std::string& header) {
  // Tokens are hexadecimal, so the last "&" ends the account name, which may hold "&" itself.
  const auto split = header.rfind('&');
  // "a&b&3f9c" splits into the account "a&b" and the token "3f9c". A header without "&" names no
  // account and yields nothing.
  if (split == std::string::npos) return std::nullopt;
  return OwnerOfToken(header.substr(0, split), header.substr(split + 1));
}

std::optional<TokenOwner> AccountService::OwnerOfToken(const std::string& account, const std::string& token) {
  // Looked up by its digest: what the lookup's timing could tell is about a digest, which
  // leads back to no token.
  auto owner = store_.FindToken(TokenDigest(token), clock_());
  // The token must belong to the account named beside it; one found under another account is
  // treated like an unknown one.
  if (!owner || owner->account != account) return std::nullopt;
  return owner;
}

}  // namespace account
