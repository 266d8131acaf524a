#include "foundation/keyring/platform_credential_store.h"

#include <cstdlib>

#include "foundation/keyring/secret_service_credential_store.h"

namespace foundation {

std::shared_ptr<CredentialStore> PlatformCredentialStore() {
#ifdef ZARKOL_HAVE_LIBSECRET
  if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); bus && *bus) {
    return std::make_shared<SecretServiceCredentialStore>();
  }
#endif
  return std::make_shared<FileCredentialStore>();
}

}  // namespace foundation
