// The endpoints of the store, the rewards of games against CPU players, the news and the
// invitations.
#include <string>

#include "services/account/account_service.h"
#include "services/account/api_reply.h"
#include "services/account/bots_reward.h"
#include "services/account/service_log.h"
#include "services/account/sign_up_rules.h"

namespace account {

// The request is ignored, so reading the catalogue needs no login.
ApiReply AccountService::Shop(const ApiRequest&) { return Answer(data_.catalogue); }

ApiReply AccountService::News(const ApiRequest&) { return Succeeded(data_.news); }

// Sells one article to the account behind the token. The order supplies only an id; the price
// passed to the store comes from the loaded catalogue.
ApiReply AccountService::Purchase(const ApiRequest& request) {
  const auto order = Body<APIPurchase>(request);
  const auto owner = AccountOfHeader(request.tokenHeader);
  if (!owner) return Refused("Messages.InvalidToken");
  const auto article = data_.Article(order.id);
  if (!article) return Refused("Messages.UnknownItem");
  const auto [outcome, balance] = store_.Purchase(owner->id, article->Id, article->Credits);
  // Each refusal returns from the switch, so the log line and the balance below are reached only
  // for Bought.
  switch (outcome) {
    case PurchaseOutcome::AlreadyOwned:
      return Refused("Messages.AlreadyOwned");
    case PurchaseOutcome::NotEnoughCredits:
      return Refused("Messages.NotEnoughCredits");
    case PurchaseOutcome::Bought:
      break;
  }
  log::Info(owner->account + " bought " + article->Id);
  return Succeeded(std::to_string(balance));
}

// Pays for a finished game unless JudgeBotsGame objects. The store hands a history to the
// callback, and a verdict that holds a string is the refusal to send back.
ApiReply AccountService::FinishGameAgainstBots(const ApiRequest& request) {
  const auto game = Body<APIGameInfo>(request);
  const auto owner = AccountOfHeader(request.tokenHeader);
  if (!owner) return Refused("Messages.InvalidToken");
  // The clock is read once so that the store and the judgement work with the same moment.
  const std::int64_t now = clock_();
  const auto [verdict, balance] = store_.RewardBotsGame(
      owner->id, now, [&](const BotsHistory& history) { return JudgeBotsGame(game, history, now); });
  if (const auto* refusal = std::get_if<std::string>(&verdict)) {
    log::Info("Game against CPU players of " + owner->account + " not paid: " + *refusal);
    return Refused(*refusal);
  }
  return Succeeded(std::to_string(balance));
}

// Records an invitation under the inviter's account name after the invited name and address pass
// the sign-up rules. The checks run in order, so a request with both wrong reports only the name.
ApiReply AccountService::InviteFriend(const ApiRequest& request) {
  const auto invitation = Body<APINewAccount>(request);
  const auto owner = AccountOfHeader(request.tokenHeader);
  if (!owner) return Refused("Messages.InvalidToken");
  if (!ValidAccountName(invitation.account)) return Refused("Messages.InvalidUsername");
  if (!ValidEmail(invitation.email)) return Refused("Messages.InvalidEmail");
  store_.AddInvitation(owner->account, invitation.account, invitation.email, clock_());
  return Succeeded();
}

}  // namespace account
