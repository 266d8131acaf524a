#pragma once
// The session of a match no other machine takes part in: nothing is sent, no client is
// waited for. Local play uses it; so does a dedicated server until its game server runs,
// with the dedicated role.
#include "foundation/match_session.h"

namespace foundation {

class NullSession final : public MatchSession {
 public:
  explicit NullSession(Role role = Role::Local) : role_(role) {}

  // The session of whatever is built outside a match: a tank in a preview or a test.
  static NullSession& Local();

  Role GetRole() const override { return role_; }
  void SendToClients(const net::Packet&) override {}
  void SendToServer(const net::Packet&) override {}
  int ConnectionId() const override { return 0; }
  bool AllClientsReportedShot() override { return true; }
  void TanksLanded() override {}
  void MatchOver() override {}
  void SaveOnlineRecords(bool) override {}
  // No networked shop exists without a network: asking for one is a wiring fault.

 private:
  Role role_;
};

}  // namespace foundation
