#pragma once
// The game's client of the account service's web API. Every operation is a routine: the
// caller starts it (or awaits it from its own routine), and once it has finished reads the
// operation's result slot. A slot is emptied when its request starts; after the routine it
// holds the answer, or stays empty when the answer could not be read.
//
// No request blocks a frame: the requests advance in this behaviour's Update. Each one is
// given up after `timeout` (the service's silence must not hold a screen for ever).
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "foundation/singleton.h"
#include "online/web_records.h"
#include "online/web_requests.h"

namespace online {

struct ApiSettings {
  static constexpr std::chrono::milliseconds DEFAULT_TIMEOUT{15000};

  // Host and port, "host:3000".
  std::string website;
  std::string apiKey;
  // Base64 of the service's DER certificate: the only one trusted.
  std::string certificate;
  std::chrono::milliseconds timeout = DEFAULT_TIMEOUT;

  // From the deployment settings ("Config/deployment").
  static ApiSettings FromDeployment();
};

class ZarkolAPI : public foundation::Singleton<ZarkolAPI> {
 public:
  // The translation key shown when the service cannot be reached or answers with a fault.
  static constexpr const char* SERVER_UNAVAILABLE = "Menu.ServerUnavailable";
  static constexpr const char* INVALID_TOKEN = "Messages.InvalidToken";

  void Update(float deltaTime) override;

  // Replaces the settings (the deployment's until then); requests already on their way
  // are dropped unanswered.
  void Configure(ApiSettings settings);
  const ApiSettings& Settings() const { return settings_; }

  engine::Routine Login(std::string username, std::string password);
  engine::Routine RenewToken();
  engine::Routine Logout();
  engine::Routine NewAccount(std::string username, std::string password, std::string email);
  engine::Routine GetProfile(std::string username);
  // Appends the profile to `list`, which must outlive the routine.
  engine::Routine AddPlayerToServerList(std::string username, std::vector<PlayerInfo>& list);
  engine::Routine GetServers();
  engine::Routine GetShop();
  engine::Routine GetNews();
  engine::Routine GetPlayersOnline();
  engine::Routine UpdateServer(ServerInfo info);
  engine::Routine UpdatePlayer(PlayerInfo info);
  // The report of a finished game against computer players, from the match state; an expired
  // token is renewed and the report sent again, three attempts at most.
  engine::Routine FinishGameAgainstBots(int retries = 0);
  engine::Routine UpdatePlayerCredits(std::string account, int credits);
  // A dedicated server's question: is `token`, which a player's client handed it, a live login
  // of `account`? Sets `verified` (which must outlive the routine) when the service says so;
  // a refusal or failure is logged by the account's name. The token is sent and forgotten.
  engine::Routine VerifyPlayer(std::string account, std::string token, bool& verified);
  engine::Routine Purchase(std::string id);
  engine::Routine InviteFriend(std::string friendName, std::string friendEmail);

  // The result slots.
  const std::optional<APILoginResponse>& LoginResponse() const { return loginResponse_; }
  const std::optional<Response>& LoginResponseError() const { return loginResponseError_; }
  const std::optional<Response>& LogoutResponse() const { return logoutResponse_; }
  const std::optional<Response>& NewAccountResponse() const { return newAccountResponse_; }
  const std::optional<PlayerInfo>& ProfileResponse() const { return profileResponse_; }
  const std::optional<Response>& PlayersOnlineResponse() const { return playersOnlineResponse_; }
  const std::optional<std::vector<ServerInfo>>& ServerResponse() const { return serverResponse_; }
  const std::optional<Response>& UpdateServerInfo() const { return updateServerInfo_; }
  const std::optional<Response>& PlayVsBotsCredits() const { return playVsBotsCredits_; }
  const std::optional<std::vector<ShopItem>>& ShopItems() const { return shopItems_; }
  const std::optional<Response>& PurchaseResponse() const { return purchaseResponse_; }
  const std::optional<Response>& FriendInvite() const { return friendInvite_; }
  const std::optional<Response>& Motd() const { return motd_; }

  // The account of the last login and its token ("account&token" travels with the requests
  // that need both).
  const std::string& Token() const { return token_; }
  const std::string& LoginName() const { return login_; }
  std::string AddToken() const { return login_ + "&" + token_; }

  // Requests on their way.
  int InFlight() const { return requests_ ? requests_->InFlight() : 0; }

 private:
  enum class Auth { None, Token, AccountAndToken };
  enum class LogBody { No, Yes };

  std::string Url(const std::string& path) const;
  std::shared_ptr<const WebAnswer> Send(WebRequest request);
  static engine::Until Answered(std::shared_ptr<const WebAnswer> answer);
  template <class Body>
  WebRequest Post(const std::string& path, const Body& body, Auth auth) const;
  // Fills `slot` from a finished request with the parsed answer; a failure is logged and
  // leaves it empty.
  template <class T>
  void Keep(const std::string& what, const WebAnswer& answer, std::optional<T>& slot, LogBody log);
  // The same for the slots that report a failure too: a Response with `success` false.
  void KeepAnswer(const std::string& what, const WebAnswer& answer, std::optional<Response>& slot);

  ApiSettings settings_;
  std::unique_ptr<WebRequests> requests_;
  std::string token_, login_, pw_;

  std::optional<APILoginResponse> loginResponse_;
  std::optional<Response> loginResponseError_, logoutResponse_, newAccountResponse_, playersOnlineResponse_,
      updateServerInfo_, playVsBotsCredits_, purchaseResponse_, friendInvite_, motd_;
  std::optional<PlayerInfo> profileResponse_;
  std::optional<std::vector<ServerInfo>> serverResponse_;
  std::optional<std::vector<ShopItem>> shopItems_;
};

}  // namespace online
