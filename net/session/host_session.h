#pragma once
// The session of a hosted game, as the host's match scenes see it: the game server resolves
// the match and tells the remote clients, while the host player's own client (connection 0,
// over the in-process link) reports its stages to that server like any remote client, so
// the server's steps that wait for every client count the host too.
#include "foundation/match_session.h"
#include "net/session/game_client.h"
#include "net/session/game_server.h"

namespace net {

class HostSession final : public foundation::MatchSession {
 public:
  HostSession(GameServer& server, GameClient& client) : server(server), client(client) {}

  Role GetRole() const override { return Role::Host; }
  void SendToClients(const Packet& packet) override { server.SendToRemote(packet); }
  void SendToServer(const Packet& packet) override { client.SendToServer(packet); }
  int ConnectionId() const override { return 0; }
  bool AllClientsReportedShot() override { return server.AllClientsReportedShot(); }
  void TanksLanded() override { server.TanksLanded(); }
  // The server keeps the final standing; the host's client reports the end.
  void MatchOver() override;
  void SaveOnlineRecords(bool matchOver) override { server.SaveOnlineRecords(matchOver); }

 private:
  GameServer& server;
  GameClient& client;
};

}  // namespace net
