#include "net/session/host_session.h"

namespace net {

void HostSession::MatchOver() {
  server.MatchOver();
  client.SetState(foundation::Enums::ClientState::End);
}

}  // namespace net
