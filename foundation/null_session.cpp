/*
 * Builds the shared local session on first use and hands every caller that same object.
 */
#include "foundation/null_session.h"

namespace foundation {

NullSession& NullSession::Local() {
  static NullSession local;
  return local;
}

}  // namespace foundation
