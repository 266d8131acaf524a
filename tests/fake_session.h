#pragma once
// A match session for tests: any role, every packet it is asked to send kept in order, and
// the match's calls to the game server counted.
#include <vector>

#include "engine/time.h"
#include "foundation/match_session.h"
#include "net/packet.h"

namespace tests {

class FakeSession : public foundation::MatchSession {
 public:
  explicit FakeSession(Role role = Role::Local) : role(role) {}

  Role role;
  int connectionId = 0;
  bool clientsReported = true;
  // Both ways, in the order sent; and each way on its own.
  std::vector<net::Packet> sent;
  std::vector<net::Packet> toClients;
  // The engine time each packet for the clients left at.
  std::vector<double> toClientsAt;
  std::vector<net::Packet> toServer;
  int tanksLanded = 0;
  int matchOver = 0;
  std::vector<bool> recordsSaved;

  Role GetRole() const override { return role; }
  void SendToClients(const net::Packet& packet) override {
    sent.push_back(packet);
    toClients.push_back(packet);
    toClientsAt.push_back(engine::Time::time);
  }
  void SendToServer(const net::Packet& packet) override {
    sent.push_back(packet);
    toServer.push_back(packet);
  }
  int ConnectionId() const override { return connectionId; }
  bool AllClientsReportedShot() override { return clientsReported; }
  void TanksLanded() override { ++tanksLanded; }
  void MatchOver() override { ++matchOver; }
  void SaveOnlineRecords(bool over) override { recordsSaved.push_back(over); }

  int SentOfKind(foundation::Enums::PacketType kind) const {
    int count = 0;
    for (const net::Packet& packet : sent) count += packet.packetType == kind;
    return count;
  }
};

}  // namespace tests
