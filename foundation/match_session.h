#pragma once
// This machine's part in the match being played, and its way to the other machines: one
// role, asked of one object, and the operations the simulation needs of a networked match.
// Local play has a null session; the game server and client implement it for a networked
// match. Whoever builds the battlefield hands it on to what it builds (the sequencer, the
// tanks, their shells), so nothing looks it up.
#include "net/packet.h"

namespace foundation {

class MatchSession {
 public:
  enum class Role {
    // One device, no network.
    Local,
    // A listen server: the game server and this player's own client in one process.
    Host,
    // A client of a server on another machine.
    RemoteClient,
    // A server with no local player and no presentation.
    Dedicated,
  };

  virtual ~MatchSession() = default;

  virtual Role GetRole() const = 0;
  // The game server runs here (a host or a dedicated server): it resolves the match and
  // tells the clients.
  bool IsServer() const { return GetRole() == Role::Host || GetRole() == Role::Dedicated; }
  // A client of a networked match runs here: the host's own or a remote one.
  bool IsClient() const { return GetRole() == Role::Host || GetRole() == Role::RemoteClient; }
  bool IsDedicated() const { return GetRole() == Role::Dedicated; }
  // A client that mirrors what a server on another machine resolves.
  bool IsRemoteClient() const { return GetRole() == Role::RemoteClient; }
  // This machine resolves the match: local play, or the server itself.
  bool IsAuthority() const { return !IsRemoteClient(); }
  bool IsNetworked() const { return GetRole() != Role::Local; }

  // To every client except this machine's own. Only a server sends; callers ask first.
  virtual void SendToClients(const net::Packet& packet) = 0;
  // From this machine's client to the server (the host's own client included).
  virtual void SendToServer(const net::Packet& packet) = 0;
  // The server's number for this machine's client: 0 for the host's own, -1 until a
  // remote client has been told.
  virtual int ConnectionId() const = 0;
  // Every client has reported the current shot finished.
  virtual bool AllClientsReportedShot() = 0;
  // The round's tanks have landed; the first turn begins.
  virtual void TanksLanded() = 0;
  // The last round is over.
  virtual void MatchOver() = 0;
  // A dedicated server saves its players' online records after each round.
  virtual void SaveOnlineRecords(bool matchOver) = 0;
};

}  // namespace foundation
