#include "foundation/credential_store.h"

#include <cstdlib>
#include <mutex>

#include "engine/log.h"
#include "foundation/secret_service_credential_store.h"

namespace foundation {

namespace {

std::mutex storeLock;
std::shared_ptr<CredentialStore> installedStore;

std::shared_ptr<CredentialStore> PlatformStore() {
#ifdef ZARKOL_HAVE_LIBSECRET
  if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); bus && *bus) {
    return std::make_shared<FallbackCredentialStore>(std::make_shared<SecretServiceCredentialStore>(),
                                                     std::make_shared<FileCredentialStore>());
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

bool FallbackCredentialStore::Save(const std::string& account, const std::string& secret) {
  if (preferred_->Save(account, secret)) {
    // An older copy in the file would outlive a later logout through the keyring.
    fallback_->RemoveAll();
    return true;
  }
  engine::Log::Warning("Keeping the saved account in the user's private file instead of the keyring");
  return fallback_->Save(account, secret);
}

std::optional<std::string> FallbackCredentialStore::Find(const std::string& account) {
  if (auto secret = preferred_->Find(account)) return secret;
  return fallback_->Find(account);
}

bool FallbackCredentialStore::RemoveAll() {
  bool preferred = preferred_->RemoveAll();
  bool fallback = fallback_->RemoveAll();
  return preferred && fallback;
}

}  // namespace foundation
