/*
 * Hands out one process-wide credential store, creating a file store when none is installed, and
 * implements the store that tries a preferred backend before a fallback. The lock guards only the
 * shared pointer; callers use the store outside it, and their copy keeps a replaced store alive.
 */
#include "foundation/credential_store.h"

#include <mutex>

#include "engine/log.h"

namespace foundation {

namespace {

std::mutex storeLock;
std::shared_ptr<CredentialStore> installedStore;

}  // namespace

std::shared_ptr<CredentialStore> CredentialStore::Current() {
  std::lock_guard lock(storeLock);
  if (!installedStore) installedStore = std::make_shared<FileCredentialStore>();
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
  // Both removals run before their results are combined; joining the calls with && would skip the
  // fallback whenever the preferred store failed.
  bool preferred = preferred_->RemoveAll();
  bool fallback = fallback_->RemoveAll();
  return preferred && fallback;
}

}  // namespace foundation
