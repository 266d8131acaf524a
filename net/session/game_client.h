#pragma once
// The game client of a networked match: joins a server (a remote one, or as the host's own
// client over the in-process link), names itself, keeps the lobby's player list, rules and
// its own number, and hands the running match's packets to the match it mirrors.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/enums.h"
#include "foundation/game_rules.h"
#include "foundation/match_session.h"
#include "match/shop_receiver.h"
#include "net/records/player_data.h"
#include "net/session/client_match.h"
#include "net/session/transport.h"

namespace net {

class GameClient final : public foundation::MatchSession {
 public:
  using ClientState = foundation::Enums::ClientState;

  // `role` is RemoteClient, or Host for the host's own client.
  GameClient(Transport& transport, std::string name, Role role = Role::RemoteClient,
             std::string version = ZARKOL_VERSION);
  ~GameClient() override;
  GameClient(const GameClient&) = delete;
  GameClient& operator=(const GameClient&) = delete;

  // Starts connecting. Empty when the attempt has begun, else the message to show.
  std::string Join(const std::string& address, std::uint16_t port);
  // Leaves the server; nothing more arrives.
  void Leave();
  // Once per frame: the transport's events.
  void Update();
  void SetMatch(ClientMatch* value) { match = value ? value : &idle; }
  // Who takes the shop's packets between rounds; unset, the between-round scene's shop
  // screen does. Not owned.
  void SetShop(match::ShopReceiver* value) { shop = value; }

  // The server has taken the connection.
  bool Connected() const { return connected; }
  // The link is gone: kicked (KickReason says why), cut off, or left.
  bool Gone() const { return gone; }
  // The reason's message key with its arguments in braces, empty unless kicked.
  const std::string& KickReason() const { return kickReason; }
  bool LobbyHost() const { return lobbyHost; }
  const std::vector<PlayerData>& Players() const { return players; }
  const foundation::GameRules& Rules() const { return rules; }
  // The lobby's host sets the match's rules; the server refuses them from anyone else.
  void ChangeRules(const foundation::GameRules& value);
  ClientState State() const { return state; }
  void SetState(ClientState value);
  bool Started() const { return started; }

  // foundation::MatchSession
  Role GetRole() const override { return role; }
  void SendToClients(const Packet&) override {}
  void SendToServer(const Packet& packet) override;
  int ConnectionId() const override { return publicConnectionId; }
  bool AllClientsReportedShot() override { return true; }
  void TanksLanded() override {}
  void MatchOver() override;
  void SaveOnlineRecords(bool) override {}

 private:
  void Decode(const Packet& packet);
  // Hands a shop packet on (game_client_shop.cpp); false for the other kinds.
  bool HandToShop(const Packet& packet);
  void Enter();
  // A dedicated server asks: the login token, when this player is named after the account
  // logged in.
  void SendAccountToken();

  Transport& transport;
  std::string name;
  Role role;
  std::string version;
  ClientMatch idle;
  ClientMatch* match = &idle;
  match::ShopReceiver* shop = nullptr;
  std::optional<int> link;
  bool connected = false;
  bool gone = false;
  int publicConnectionId = -1;
  std::string kickReason;
  bool lobbyHost = false;
  std::vector<PlayerData> players;
  foundation::GameRules rules;
  ClientState state = ClientState::Lobby;
  bool started = false;
};

}  // namespace net
