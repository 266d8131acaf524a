/*
 * Talks to the account service through coroutines that share one pattern: build a request, hand it
 * to the WebRequests object, suspend until the answer is finished, then parse its body. Requests
 * advance in Update, so a waiting routine gets no further unless Update keeps being called. Keep
 * and KeepAnswer turn an answer into a result; they differ in that KeepAnswer also records a
 * failed request there. Login leaves the token, name and password in members, and later requests
 * copy them at the moment they are built.
 */
#include "online/zarkol_api.h"

#include <cmath>

#include "engine/log.h"
#include "engine/time.h"
#include "foundation/constants.h"
#include "foundation/game_info.h"

namespace online {

namespace {

// A plain answer, or a login's, whose message is the profile rather than a text: read as a
// plain answer its message is empty.
std::optional<Response> ReadAnswer(std::string_view body, std::string* why = nullptr) {
  // A failure of this first parse goes unreported; `why` describes the failure to read the body as
  // a plain Response.
  if (auto login = TryParseRecord<APILoginResponse>(body)) return Response{login->success, ""};
  return TryParseRecord<Response>(body, why);
}

}  // namespace

ApiSettings ApiSettings::FromDeployment() {
  using foundation::Constants;
  return {Constants::AWS_API_WEBSITE(), Constants::AWS_API_KEY(), Constants::API_CERTIFICATE(), DEFAULT_TIMEOUT};
}

// There is nothing to poll until Configure or the first Send has created the client.
void ZarkolAPI::Update(float) {
  if (requests_) requests_->Poll();
}

// Destroys the previous WebRequests along with its transfers; the stored token and login stay. The
// constructor reads the member, not the parameter, which has been moved from by then.
void ZarkolAPI::Configure(ApiSettings settings) {
  settings_ = std::move(settings);
  requests_ = std::make_unique<WebRequests>(settings_.certificate, settings_.timeout);
}

// The path may already hold a query, which decides the joint: "shop" is followed by "?key=",
// "playerdata?account=x" by "&key=". The path goes in as it is, so callers escape the values they
// put into it.
std::string ZarkolAPI::Url(const std::string& path) const {
  return "https://" + settings_.website + "/" + path + (path.find('?') == std::string::npos ? "?" : "&") +
         "key=" + settings_.apiKey;
}

std::shared_ptr<const WebAnswer> ZarkolAPI::Send(WebRequest request) {
  // The first request falls back to the deployment settings. A program with its own settings must
  // call Configure before that, or its early requests go to the deployment's service.
  if (!requests_) Configure(ApiSettings::FromDeployment());
  return requests_->Send(std::move(request));
}

engine::Until ZarkolAPI::Answered(std::shared_ptr<const WebAnswer> answer) {
  // The answer outlives this client: if it goes, the wait simply never ends.
  return engine::Until([answer = std::move(answer)] { return answer->finished; });
}

// The token is copied into the request here, so a later renewal does not reach a request already
// built. With Auth::None there is no token header; the other two set one even when token_ is
// empty.
template <class Body>
WebRequest ZarkolAPI::Post(const std::string& path, const Body& body, Auth auth) const {
  WebRequest request{WebRequest::Method::Post, Url(path), ToJsonText(body), std::nullopt};
  if (auth == Auth::Token) request.token = token_;
  if (auth == Auth::AccountAndToken) request.token = AddToken();
  return request;
}

// A failed request returns without touching `slot`, so the caller must have emptied it beforehand
// or an old result would pass for the new one. An unreadable body does empty it.
template <class T>
void ZarkolAPI::Keep(const std::string& what, const WebAnswer& answer, std::optional<T>& slot, LogBody log) {
  if (!answer.Succeeded()) {
    engine::Log::Error(what + " failed: " + answer.error);
    return;
  }
  // Logged before parsing, so that a body that turns out unreadable is in the log too.
  if (log == LogBody::Yes) engine::Log::Info(what + ": " + answer.body);
  std::string why;
  // A Response also accepts the shape of a login's answer; other types have to match their own
  // record.
  if constexpr (std::is_same_v<T, Response>) slot = ReadAnswer(answer.body, &why);
  else slot = TryParseRecord<T>(answer.body, &why);
  if (!slot) engine::Log::Error(what + " answered something unreadable (" + why + ")");
}

// A failed request always fills `slot` with `success` false. An answer below status 400 that
// cannot be read still leaves it empty, so readers have to handle both cases.
void ZarkolAPI::KeepAnswer(const std::string& what, const WebAnswer& answer, std::optional<Response>& slot) {
  if (answer.Succeeded()) {
    Keep(what, answer, slot, LogBody::No);
    return;
  }
  engine::Log::Error(what + " failed: " + answer.error);
  // A refusal the service explains with one of its keys keeps that key; anything else (no
  // answer, a refused certificate, a fault) reads as the service being unavailable.
  std::optional<Response> explained = answer.received ? ReadAnswer(answer.body) : std::nullopt;
  // A 401 whose message is "Messages.InvalidKey" keeps that key, while a 502 with an HTML page
  // does not parse and becomes SERVER_UNAVAILABLE. So does a message that is empty or lacks the
  // prefix.
  bool keyed = explained && explained->message.starts_with("Messages.");
  slot = Response{false, keyed ? explained->message : SERVER_UNAVAILABLE};
}

engine::Routine ZarkolAPI::Login(std::string username, std::string password) {
  loginResponse_.reset();
  loginResponseError_.reset();
  // The body gets copies, because both strings are moved into members after the wait. They are
  // parameters by value, so the coroutine holds them across the suspension.
  WebRequest request = Post("login", APIAccount{username, password}, Auth::None);
  std::shared_ptr<const WebAnswer> answer = Send(std::move(request));
  co_await Answered(answer);
  if (answer->Succeeded()) {
    token_ = answer->token;
    login_ = std::move(username);
    pw_ = std::move(password);
  }
  // The same body is read twice: first as a plain Response for the verdict, then, if that says
  // success, as the full login with its profile. A refusal therefore fills loginResponseError_ and
  // leaves loginResponse_ empty.
  KeepAnswer("Login", *answer, loginResponseError_);
  if (loginResponseError_ && loginResponseError_->success && answer->Succeeded())
    Keep("Login", *answer, loginResponse_, LogBody::No);
}

// Logs in again with the stored name and password. The outcome goes to loginResponseError_, which
// FinishGameAgainstBots checks; loginResponse_ keeps the profile of the earlier login.
engine::Routine ZarkolAPI::RenewToken() {
  WebRequest request = Post("renewtoken", APIAccount{login_, pw_}, Auth::None);
  std::shared_ptr<const WebAnswer> answer = Send(std::move(request));
  co_await Answered(answer);
  // An answer without a token header keeps the old token instead of erasing it.
  if (answer->Succeeded() && !answer->token.empty()) token_ = answer->token;
  KeepAnswer("Token renewal", *answer, loginResponseError_);
}

engine::Routine ZarkolAPI::Logout() {
  logoutResponse_.reset();
  WebRequest request = Post("logout", APIAccount{login_, pw_}, Auth::Token);
  std::shared_ptr<const WebAnswer> answer = Send(std::move(request));
  co_await Answered(answer);
  KeepAnswer("Logout", *answer, logoutResponse_);
}

engine::Routine ZarkolAPI::NewAccount(std::string username, std::string password, std::string email) {
  newAccountResponse_.reset();
  WebRequest request = Post("newaccount", APINewAccount{username, password, email}, Auth::None);
  std::shared_ptr<const WebAnswer> answer = Send(std::move(request));
  co_await Answered(answer);
  KeepAnswer("New account", *answer, newAccountResponse_);
}

engine::Routine ZarkolAPI::GetProfile(std::string username) {
  profileResponse_.reset();
  // Without escaping, an "&" in the name would end the account value and start another parameter:
  // "a&b" has to travel as "a%26b".
  WebRequest request = {WebRequest::Method::Get, Url("playerdata?account=" + WebRequests::Escape(username)), {}, {}};
  std::shared_ptr<const WebAnswer> answer = Send(std::move(request));
  co_await Answered(answer);
  Keep("Profile of " + username, *answer, profileResponse_, LogBody::Yes);
}

// Uses a local result instead of a member slot, so several of these can run side by side without
// overwriting one another. Profiles are appended in the order the answers are handled, and a
// failed one adds nothing.
engine::Routine ZarkolAPI::AddPlayerToServerList(std::string username, std::vector<PlayerInfo>& list) {
  WebRequest request = {WebRequest::Method::Get, Url("playerdata?account=" + WebRequests::Escape(username)), {}, {}};
  std::shared_ptr<const WebAnswer> answer = Send(std::move(request));
  co_await Answered(answer);
  std::optional<PlayerInfo> player;
  Keep("Profile of " + username, *answer, player, LogBody::No);
  if (player) list.push_back(std::move(*player));
}

engine::Routine ZarkolAPI::GetServers() {
  serverResponse_.reset();
  WebRequest request = {WebRequest::Method::Get, Url("getservers"), {}, {}};
  std::shared_ptr<const WebAnswer> answer = Send(std::move(request));
  co_await Answered(answer);
  std::optional<ServerInfoWrapper> wrapper;
  Keep("Server list", *answer, wrapper, LogBody::No);
  // An empty slot means the request failed or was unreadable; an answer listing no servers gives a
  // slot holding an empty vector.
  if (wrapper) serverResponse_ = std::move(wrapper->ServerList);
}

engine::Routine ZarkolAPI::GetShop() {
  shopItems_.reset();
  WebRequest request = {WebRequest::Method::Get, Url("shop"), {}, {}};
  std::shared_ptr<const WebAnswer> answer = Send(std::move(request));
  co_await Answered(answer);
  std::optional<ShopItemWrapper> wrapper;
  Keep("Store", *answer, wrapper, LogBody::Yes);
  if (wrapper) shopItems_ = std::move(wrapper->ShopItemList);
}

engine::Routine ZarkolAPI::GetNews() {
  motd_.reset();
  WebRequest request = {WebRequest::Method::Get, Url("motd"), {}, {}};
  std::shared_ptr<const WebAnswer> answer = Send(std::move(request));
  co_await Answered(answer);
  Keep("News", *answer, motd_, LogBody::Yes);
}

engine::Routine ZarkolAPI::GetPlayersOnline() {
  playersOnlineResponse_.reset();
  WebRequest request = {WebRequest::Method::Get, Url("playersonline"), {}, {}};
  std::shared_ptr<const WebAnswer> answer = Send(std::move(request));
  co_await Answered(answer);
  KeepAnswer("Players online", *answer, playersOnlineResponse_);
}

// Carries no token: the service admits this endpoint by the server key, which Url sends when the
// client was configured with it.
engine::Routine ZarkolAPI::UpdateServer(ServerInfo info) {
  updateServerInfo_.reset();
  WebRequest request = Post("updateserver", info, Auth::None);
  std::shared_ptr<const WebAnswer> answer = Send(std::move(request));
  co_await Answered(answer);
  KeepAnswer("Server update", *answer, updateServerInfo_);
}

engine::Routine ZarkolAPI::UpdatePlayer(PlayerInfo info) {
  WebRequest request = Post("updateplayer", info, Auth::None);
  std::shared_ptr<const WebAnswer> answer = Send(std::move(request));
  co_await Answered(answer);
  std::optional<Response> result;
  Keep("Player update", *answer, result, LogBody::No);
  if (result && result->success) engine::Log::Info(info.Account + " updated!");
}

namespace {

// Takes a snapshot of the match state, skipping null players when it looks for bots, the first
// human and the leader. With no player at all, `won` is false and `roundsWon` is 0.
APIGameInfo GameAgainstBots() {
  using foundation::GameInfo;
  APIGameInfo game;
  game.rounds = GameInfo::maxRounds;
  game.players = static_cast<int>(GameInfo::players.size());
  const foundation::Player* firstHuman = nullptr;
  const foundation::Player* best = nullptr;
  for (const auto& player : GameInfo::players) {
    if (!player) continue;
    if (!player->Human()) ++game.bots;
    if (player->Human() && !firstHuman) firstHuman = player.get();
    // The strict comparison leaves a tie with the earlier player: with 3, 7 and 7 points the
    // second is best, and the game counts as won if that one is human.
    if (!best || player->Points() > best->Points()) best = player.get();
  }
  game.roundsWon = firstHuman ? firstHuman->RoundsWon() : 0;
  game.won = best && best->Human();
  // Rounded to the nearest whole number, so 92.6 is reported as 93.
  game.gameTime = static_cast<int>(std::lround(engine::Time::time - GameInfo::gameStartTime));
  game.ads = GameInfo::adsShown;
  return game;
}

}  // namespace

engine::Routine ZarkolAPI::FinishGameAgainstBots(int retries) {
  playVsBotsCredits_.reset();
  // Built anew on each attempt, which is how a retry picks up the renewed token.
  WebRequest request = Post("finishgamevsbots", GameAgainstBots(), Auth::AccountAndToken);
  std::shared_ptr<const WebAnswer> answer = Send(std::move(request));
  co_await Answered(answer);
  std::optional<Response> result;
  Keep("Game against bots", *answer, result, LogBody::Yes);
  if (!result) co_return;
  // Reached with answers below status 400 alone, since Keep leaves `result` empty for the others;
  // those are not retried.
  if (!result->success && result->message == INVALID_TOKEN) {
    // Attempts run with retries 0, 1 and 2; the third one gives up here, leaving the slot empty.
    if (retries >= 2) co_return;
    engine::Routine renewal = RenewToken();
    co_await renewal;
    // RenewToken has just overwritten or emptied this slot, so it cannot be the verdict of an
    // older login. The nested call fills playVsBotsCredits_ itself, hence the return below.
    if (loginResponseError_ && loginResponseError_->success) {
      engine::Routine again = FinishGameAgainstBots(retries + 1);
      co_await again;
    }
    co_return;
  }
  engine::Log::Info("Game against bots: " + result->message);
  // Refusals other than an invalid token land here as well, so a filled slot still needs its
  // `success` checked.
  playVsBotsCredits_ = std::move(result);
}

engine::Routine ZarkolAPI::UpdatePlayerCredits(std::string account, int credits) {
  WebRequest request = Post("updateplayercredits", APIAccountCredits{std::move(account), credits}, Auth::AccountAndToken);
  std::shared_ptr<const WebAnswer> answer = Send(std::move(request));
  co_await Answered(answer);
  std::optional<Response> ignored;
  Keep("Player credits", *answer, ignored, LogBody::Yes);
}

engine::Routine ZarkolAPI::VerifyPlayer(std::string account, std::string token, bool& verified) {
  // Cleared before the request goes out, so a timeout, a refusal or an unreadable answer all end
  // as not verified.
  verified = false;
  WebRequest request = Post("verifyplayer", APIAccountToken{account, std::move(token)}, Auth::None);
  std::shared_ptr<const WebAnswer> answer = Send(std::move(request));
  co_await Answered(answer);
  std::optional<Response> result;
  Keep("Verification of " + account, *answer, result, LogBody::No);
  if (result && !result->success) engine::Log::Warning("Verification of " + account + " refused: " + result->message);
  verified = result && result->success;
}

engine::Routine ZarkolAPI::Purchase(std::string id) {
  purchaseResponse_.reset();
  WebRequest request = Post("purchase", APIPurchase{std::move(id)}, Auth::AccountAndToken);
  std::shared_ptr<const WebAnswer> answer = Send(std::move(request));
  co_await Answered(answer);
  // Through Keep, not KeepAnswer: a failed request leaves the slot empty, without a message to
  // show.
  Keep("Purchase", *answer, purchaseResponse_, LogBody::Yes);
}

engine::Routine ZarkolAPI::InviteFriend(std::string friendName, std::string friendEmail) {
  friendInvite_.reset();
  // The friend's name and address travel in the new-account record with its password left blank;
  // the header tells who invites.
  WebRequest request = Post("invitefriend", APINewAccount{std::move(friendName), "", std::move(friendEmail)},
                     Auth::AccountAndToken);
  std::shared_ptr<const WebAnswer> answer = Send(std::move(request));
  co_await Answered(answer);
  Keep("Invitation", *answer, friendInvite_, LogBody::No);
}

}  // namespace online
