#include "foundation/null_session.h"

#include <stdexcept>

namespace foundation {

NullSession& NullSession::Local() {
  static NullSession local;
  return local;
}

void NullSession::OpenShop() { throw std::logic_error("No networked shop without a game server or client"); }

}  // namespace foundation
