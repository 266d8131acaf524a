#include "foundation/keyring/platform_credential_store.h"

#include <cstdlib>

#include "foundation/keyring/secret_service_credential_store.h"

namespace foundation {

std::shared_ptr<CredentialStore> PlatformCredentialStore() {
#ifdef ZARKOL_HAVE_LIBSECRET
  if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); bus && *bus) {
    // A session bus without a keyring behind it refuses every save: keep the file then.
    return std::make_shared<FallbackCredentialStore>(std::make_shared<SecretServiceCredentialStore>(),
                                                     std::make_shared<FileCredentialStore>());
  }
#endif
  return std::make_shared<FileCredentialStore>();
}

}  // namespace foundation
