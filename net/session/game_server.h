#pragma once
// The game server of a networked match, on a host (with this device's own client, which
// reaches it through an in-process transport as connection 0) or on a dedicated server
// (every client from 1). It admits and names the lobby's players, keeps the rules, starts
// the match, steps it by the stages its clients report, and passes the match's packets to
// the clients. Every request is checked against its sender: only the lobby's host kicks,
// changes the rules and starts; only the player whose tank has the turn drives, aims,
// changes power or weapon and fires; a record naming a connection must name the sender's
// own. Refused requests are logged and change nothing. A dedicated server that reports to the
// account service has it check the login token of every named player that offers one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/time.h"
#include "foundation/enums.h"
#include "foundation/game_rules.h"
#include "foundation/match_session.h"
#include "foundation/server_reports.h"
#include "net/packet.h"
#include "net/records/player_data.h"
#include "net/session/connection.h"
#include "net/session/server_match.h"
#include "net/session/transport.h"

namespace net {

class GameServer final : public foundation::MatchSession {
 public:
  using ServerState = foundation::Enums::ServerState;
  using ClientState = foundation::Enums::ClientState;

  // A client that has not named itself this long after connecting is removed.
  static constexpr double VERIFY_SECONDS = 3.0;
  // A removed client that keeps its link this long after being told is cut off.
  static constexpr double LEAVE_SECONDS = 2.0;
  // How long the shop between rounds stays open, and how often the clients' countdowns
  // are set right.
  static constexpr double SHOP_SECONDS = 60.0;
  static constexpr double COUNTDOWN_REPORT_SECONDS = 5.0;

  // `role` is Host or Dedicated; a host's own client comes through `own`.
  GameServer(Role role, Transport& remote, const engine::Clock& clock, Transport* own = nullptr,
             std::string version = ZARKOL_VERSION);
  ~GameServer() override;
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Opens the lobby on `port`. False (logged) when the port cannot be had.
  bool Start(std::uint16_t port);
  // Ends every link and closes the transports.
  void Stop();
  // Once per frame: the transports' events, then the lobby's timers.
  void Update();
  // The match the server runs; the idle one until set. Not owned.
  void SetMatch(ServerMatch* value) { match = value ? value : &idle; }
  // Where a dedicated server publishes itself and its players' figures; none: nowhere. Not
  // owned.
  void SetReports(foundation::ServerReports* value) { reports = value; }

  // The match's rules: the standard ones on a dedicated server, changed by the host.
  static foundation::GameRules StandardRules();
  const foundation::GameRules& Rules() const { return rules; }
  void SetRules(const foundation::GameRules& value) { rules = value; }

  bool On() const { return open; }
  ServerState State() const { return state; }
  const std::vector<Connection>& Connections() const { return connections; }
  const Connection* GetConnection(int number) const;
  int ConnectedCount() const;
  std::vector<PlayerData> GetPlayers() const;
  const std::vector<std::string>& BannedNames() const { return bannedNames; }

  // The delivery sets. "remote" leaves out connection 0, the host's own client.
  bool SendTo(const Packet& packet, int number);
  void SendToAll(const Packet& packet);
  void SendToRemote(const Packet& packet);
  void SendToAllBut(const Packet& packet, int number);
  // Removes a client: it is told the reason (a message key) and its link ends.
  void Kick(const std::string& reason, int number);

  // foundation::MatchSession
  Role GetRole() const override { return role; }
  void SendToClients(const Packet& packet) override { SendToRemote(packet); }
  // The host's own simulation reports as its own client, connection 0.
  void SendToServer(const Packet& packet) override;
  int ConnectionId() const override { return role == Role::Host ? 0 : -1; }
  bool AllClientsReportedShot() override;
  void TanksLanded() override;
  void MatchOver() override;
  void SaveOnlineRecords(bool matchOver) override;

 private:
  Connection* Find(int number);
  void Handle(const TransportEvent& event, Transport& from);
  void Accept(int number, Transport& from);
  void Lose(int number);
  void Decode(Connection& sender, const Packet& packet);
  void CheckTimers();
  // Tells the reports (if any) the players, room and state as they are now.
  void Publish();

  // Lobby requests (game_server_lobby.cpp).
  void HandleKick(Connection& sender, const Packet& packet);
  void HandleVersion(Connection& sender, const Packet& packet);
  void HandleName(Connection& sender, const std::string& name);
  void HandleModel(Connection& sender, int model);
  void HandleColor(Connection& sender);
  void HandlePlayerData(Connection& sender, const Packet& packet);
  void HandleReady(Connection& sender, const Packet& packet);
  void HandleRules(Connection& sender, const Packet& packet);
  void HandleStart(Connection& sender);
  // Accounts (game_server_accounts.cpp).
  void AskAccountToken(Connection& sender);
  void HandleAccountToken(Connection& sender, const Packet& packet);
  void SendPlayersList(bool toAll);
  void PromoteHost();

  // Match requests (game_server_match.cpp).
  bool HasTurn(const Connection& sender, const char* request) const;
  void HandleClientState(Connection& sender, const Packet& packet);
  void AdvanceByClientStates();
  void HandleInput(Connection& sender, const Packet& packet);
  void HandleWeapon(Connection& sender, const Packet& packet);
  void HandlePower(Connection& sender, const Packet& packet);
  void HandleFire(Connection& sender);
  void HandleChat(Connection& sender, const Packet& packet);
  void HandleMobileMode(Connection& sender, const Packet& packet);
  void HandleMapRequest(Connection& sender);

  // The shop between rounds (game_server_shop.cpp).
  void BeginShopping();
  void CountShoppers(const std::vector<Connection*>& present);
  void CheckShopCountdown();
  void HandleShop(Connection& sender, const Packet& packet);

  Role role;
  Transport& remote;
  Transport* own;
  const engine::Clock& clock;
  std::string version;
  ServerMatch idle;
  ServerMatch* match = &idle;
  foundation::ServerReports* reports = nullptr;
  bool open = false;
  ServerState state = ServerState::Open;
  foundation::GameRules rules;
  std::vector<Connection> connections;
  std::vector<std::string> bannedNames;
  // The round's battlefield is up on every client and play has begun.
  bool roundRunning = false;
  // Between rounds: shop requests are booked until everyone has finished or the time is up.
  bool shopping = false;
  double shopEndsAt = 0;
  double countdownSentAt = 0;
};

}  // namespace net
