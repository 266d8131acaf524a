// The endpoints of the dedicated servers: publishing a server, the public list, checking that
// a player owns the account it is named after, and the figures and credits of their players'
// matches.
#include <string>

#include "services/account/account_service.h"
#include "services/account/api_reply.h"
#include "services/account/match_report.h"
#include "services/account/service_log.h"

namespace account {

ApiReply AccountService::UpdateServer(const ApiRequest& request) {
  auto server = Body<ServerInfo>(request);
  if (server.ServerId.empty() || server.Port <= 0 || server.Port > 65535) return Refused("Messages.InvalidRequest", 400);
  if (server.ServerAddress.empty()) server.ServerAddress = request.address;
  store_.PublishServer(server, clock_());
  return Succeeded();
}

ApiReply AccountService::GetServers(const ApiRequest&) {
  return Answer(ServerInfoWrapper{store_.ListServers(clock_() - policy_.serverListSeconds)});
}

ApiReply AccountService::UpdatePlayer(const ApiRequest& request) {
  const auto report = Body<PlayerInfo>(request);
  if (!PlausibleReport(report)) return Refused("Messages.InvalidRequest", 400);
  if (!store_.RecordMatch(report)) return Refused("Messages.UnknownAccount");
  return Succeeded();
}

ApiReply AccountService::UpdatePlayerCredits(const ApiRequest& request) {
  const auto gift = Body<APIAccountCredits>(request);
  if (gift.credits < 0) return Refused("Messages.InvalidRequest", 400);
  const auto balance = store_.AddCredits(gift.account, gift.credits);
  if (!balance) return Refused("Messages.UnknownAccount");
  log::Info(std::to_string(gift.credits) + " credits to " + gift.account);
  return Succeeded(std::to_string(*balance));
}

// The token is a secret of the player's: it appears in no answer and no log line.
ApiReply AccountService::VerifyPlayer(const ApiRequest& request) {
  const auto claim = Body<APIAccountToken>(request);
  if (claim.token.empty() || !OwnerOfToken(claim.account, claim.token)) {
    log::Info("Verification of " + claim.account + " for the server at " + request.address + " refused");
    return Refused("Messages.InvalidToken");
  }
  return Succeeded();
}

}  // namespace account
