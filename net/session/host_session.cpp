#include "net/session/host_session.h"

namespace net {

void HostSession::MatchOver() {
  server.MatchOver();
  client.SetState(foundation::Enums::ClientState::End);
}

void HostSession::OpenShop() {
  server.OpenShop();
  // The host has seen the round's results, as every remote player reports.
  client.SetState(foundation::Enums::ClientState::WaitingAtStatistics);
  client.OpenShop();
}

}  // namespace net
