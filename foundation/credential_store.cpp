#include "foundation/credential_store.h"

#include <cstdlib>
#include <mutex>

#include "foundation/secret_service_credential_store.h"

namespace foundation {

namespace {

std::mutex storeLock;
std::shared_ptr<CredentialStore> installedStore;

std::shared_ptr<CredentialStore> PlatformStore() {
#ifdef ZARKOL_HAVE_LIBSECRET
  if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); bus && *bus) {
    return std::make_shared<SecretServiceCredentialStore>();
  }
#endif
  return std::make_shared<FileCredentialStore>();
}

}  // namespace

std::shared_ptr<CredentialStore> CredentialStore::Current() {
  std::lock_guard lock(storeLock);
  if (!installedStore) installedStore = PlatformStore();
  return installedStore;
}

void CredentialStore::SetCurrent(std::shared_ptr<CredentialStore> store) {
  std::lock_guard lock(storeLock);
  installedStore = std::move(store);
}

}  // namespace foundation
