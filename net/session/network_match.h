#pragma once
// The networked game the menus host and join: hosting runs the game server on this device
// with this player's own client linked to it in process; joining connects this device's
// client to a server by address. The match scenes' session switch follows: the host's
// session while hosting, the client while joined, local play otherwise. Update runs
// whichever ends exist once per frame and notices when the room was left from the other
// end: a match under way then returns to the main menu with the reason.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/time.h"
#include "foundation/game_room.h"
#include "foundation/network_constants.h"
#include "foundation/network_game.h"
#include "foundation/session_switch.h"
#include "net/session/enet_transport.h"
#include "net/session/game_client.h"
#include "net/session/game_server.h"
#include "net/session/host_session.h"
#include "net/session/in_process_transport.h"
#include "net/session/match_mirror.h"
#include "net/session/sequencer_match.h"

namespace net {

class NetworkMatch final : public foundation::NetworkGame, public foundation::GameRoom {
 public:
  // What a host tells the players still in its game when it leaves.
  static constexpr const char* HOST_LEFT = "Messages.HostLeft";
  // What a player is told when the link to the server is lost.
  static constexpr const char* LINK_LOST = "Messages.ClientDisconnected";
  // What a host is told when everyone else has left its running match.
  static constexpr const char* OTHERS_LEFT = "Messages.ClientsDisconnected";

  // `sessions`, if any, is the match scenes' session switch; it outlives this object.
  explicit NetworkMatch(std::string playerName, std::uint16_t hostPort = foundation::NetworkConstants::GAME_PORT,
                        foundation::SessionSwitch* sessions = nullptr);
  ~NetworkMatch() override;
  NetworkMatch(const NetworkMatch&) = delete;
  NetworkMatch& operator=(const NetworkMatch&) = delete;

  // foundation::NetworkGame
  std::string Host() override;
  std::string Join(const std::string& host, std::uint16_t port) override;
  bool Connected() const override { return client && client->Connected(); }
  void Disconnect() override;
  foundation::GameRoom* Room() override { return Connected() ? this : nullptr; }
  std::string TakeLeaveReason() override;

  // foundation::GameRoom, this device's client's view of the room.
  bool Hosting() const override { return server != nullptr; }
  bool LobbyHost() const override { return client && client->LobbyHost(); }
  int OwnConnection() const override { return client ? client->ConnectionId() : -1; }
  const std::vector<PlayerData>& Players() const override;
  const foundation::GameRules& Rules() const override;
  std::string Address() const override { return address; }
  bool MatchStarted() const override { return client && client->Started(); }
  void SendToServer(const Packet& packet) override;

  // The name the player enters a room with, asked on each Host and Join (the logged-in
  // account's); without one, or when it is empty, the name given at construction.
  std::function<std::string()> playerNameNow;

  void Update();
  // A left host's server still runs until its players have been told.
  bool Closing() const { return closing.server != nullptr; }
  // The ends that run; null when none.
  GameServer* Server() { return server.get(); }
  GameClient* Client() { return client.get(); }

 private:
  // The link is gone from the other end: the reason is kept, a match under way is left.
  void LeftByServer();
  // The game ends under a match that was under way: back to the main menu with the reason.
  void LeaveMatch(const std::string& reason);
  std::string PlayerName() const;
  // A host's server that has been left runs on until its players are told and gone.
  void UpdateClosing();
  void FinishClosing();

  std::string playerName;
  std::uint16_t hostPort;
  foundation::SessionSwitch* sessions;
  engine::SystemClock clock;
  SequencerMatch sequencer{false};
  std::shared_ptr<InProcessNetwork> ownLink = std::make_shared<InProcessNetwork>();
  std::unique_ptr<Transport> serverTransport, ownServerEnd, clientTransport;
  std::unique_ptr<GameServer> server;
  // A joined client's copy of the match; declared before the client, which points to it.
  std::unique_ptr<MatchMirror> mirror;
  std::unique_ptr<GameClient> client;
  std::unique_ptr<HostSession> hostSession;
  struct Closing {
    std::unique_ptr<Transport> serverTransport, ownServerEnd;
    std::unique_ptr<GameServer> server;
    double since = 0;
  } closing;
  std::string address;
  std::string leaveReason;
  // The client has been in the room since the last Host or Join.
  bool entered = false;
};

}  // namespace net
