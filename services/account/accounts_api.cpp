// The account endpoints: registration, login, token renewal, logout and profiles.
#include <string>

#include "services/account/account_service.h"
#include "services/account/api_reply.h"
#include "services/account/service_log.h"
#include "services/account/sign_up_rules.h"

namespace account {

ApiReply AccountService::Login(const ApiRequest& request) {
  const auto credentials = Body<APIAccount>(request);
  auto checked = CheckPassword(credentials, request.address);
  // The refusal sits inside the variant, so it needs an explicit move to avoid a copy.
  if (auto* refusal = std::get_if<ApiReply>(&checked)) return std::move(*refusal);
  const StoredAccount& stored = std::get<StoredAccount>(checked);
  const std::string token = IssueToken(stored.id);
  APILoginResponse answer{true, stored.profile};
  // The profile was read before this login's token was stored, so its login state and time are
  // brought up to date by hand.
  answer.message.LoggedOn = true;
  answer.message.LastLogin = clock_();
  log::Info("Login of " + credentials.account + " from " + request.address);
  ApiReply reply = Answer(answer);
  // The token travels in the reply's header field, not in the JSON body.
  reply.token = token;
  return reply;
}

// Asks for the password again, not the old token. Nothing here revokes earlier tokens.
ApiReply AccountService::RenewToken(const ApiRequest& request) {
  auto checked = CheckPassword(Body<APIAccount>(request), request.address);
  if (auto* refusal = std::get_if<ApiReply>(&checked)) return std::move(*refusal);
  ApiReply reply = Succeeded();
  reply.token = IssueToken(std::get<StoredAccount>(checked).id);
  return reply;
}

ApiReply AccountService::Logout(const ApiRequest& request) {
  // The result is dropped: parsing serves to reject an unreadable body before any token is
  // revoked. The header alone selects the token.
  Body<APIAccount>(request);
  if (!store_.RevokeToken(TokenDigest(request.tokenHeader))) return Refused("Messages.InvalidToken");
  return Succeeded();
}

ApiReply AccountService::NewAccount(const ApiRequest& request) {
  const auto form = Body<APINewAccount>(request);
  if (!ValidAccountName(form.account)) return Refused("Messages.InvalidUsername");
  if (!ValidEmail(form.email)) return Refused("Messages.InvalidEmail");
  if (CharacterCount(form.password) < MINIMUM_PASSWORD_CHARACTERS) return Refused("Messages.PasswordTooShort");
  // Measured in bytes, so a letter such as é counts as two in UTF-8.
  if (form.password.size() > MAXIMUM_PASSWORD_BYTES) return Refused("Messages.PasswordTooLong");
  // Spares the password hashing below when the name is already taken.
  if (store_.FindAccount(form.account, clock_())) return Refused("Messages.UsernameTaken");
  // Checked again by the store: two registrations of one name may race past the look-up.
  if (!store_.CreateAccount(form.account, hasher_.Hash(form.password), form.email, clock_()))
    return Refused("Messages.UsernameTaken");
  log::Info("New account " + form.account + " from " + request.address);
  return Succeeded();
}

// Anyone may look up any profile, so it never carries the password or the e-mail address.
ApiReply AccountService::PlayerData(const ApiRequest& request) {
  // A missing parameter answers 400 and an unknown name 404, unlike the form refusals above, which
  // keep status 200.
  const auto name = request.query.find("account");
  if (name == request.query.end()) return Refused("Messages.InvalidRequest", 400);
  const auto stored = store_.FindAccount(name->second, clock_());
  if (!stored) return Refused("Messages.UnknownAccount", 404);
  return Answer(stored->profile);
}

// The count is sent as text in the message field of the usual answer.
ApiReply AccountService::PlayersOnline(const ApiRequest&) {
  return Succeeded(std::to_string(store_.CountOnline(clock_())));
}

}  // namespace account
