#pragma once
// The credential store of a player's device: the desktop keyring when a session bus is
// there to reach it, otherwise the file store. The game installs it at start; nothing
// else links the keyring.
#include <memory>

#include "foundation/credential_store.h"

namespace foundation {

std::shared_ptr<CredentialStore> PlatformCredentialStore();

}  // namespace foundation
