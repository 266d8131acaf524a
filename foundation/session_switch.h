#pragma once
// The session the match scenes hold for the whole run of the game: it stands for the session
// of the game the player is in (local play, a hosted game, a joined one) and forwards every
// call to it. The scenes read its role when they are built, so a switch takes effect for
// the next scene; the session switched to must outlive its use, and whoever ends it
// switches back to local play first.
#include "foundation/match_session.h"
#include "foundation/null_session.h"

namespace foundation {

class SessionSwitch final : public MatchSession {
 public:
  SessionSwitch() = default;
  SessionSwitch(const SessionSwitch&) = delete;
  SessionSwitch& operator=(const SessionSwitch&) = delete;

  void Use(MatchSession& session) { active = &session; }
  void UseLocal() { active = &local; }
  const MatchSession& Active() const { return *active; }

  Role GetRole() const override { return active->GetRole(); }
  void SendToClients(const net::Packet& packet) override { active->SendToClients(packet); }
  void SendToServer(const net::Packet& packet) override { active->SendToServer(packet); }
  int ConnectionId() const override { return active->ConnectionId(); }
  bool AllClientsReportedShot() override { return active->AllClientsReportedShot(); }
  void TanksLanded() override { active->TanksLanded(); }
  void MatchOver() override { active->MatchOver(); }
  void SaveOnlineRecords(bool matchOver) override { active->SaveOnlineRecords(matchOver); }

 private:
  NullSession local;
  MatchSession* active = &local;
};

}  // namespace foundation
