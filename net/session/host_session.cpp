#include "net/session/host_session.h"

namespace net {

void HostSession::MatchOver() {
  server.MatchOver();
  client.SetState(foundation::Enums::ClientState::End);
}

void HostSession::OpenShop() {
  server.OpenShop();
  client.OpenShop();
}

}  // namespace net
