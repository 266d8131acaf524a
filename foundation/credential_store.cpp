#include "foundation/credential_store.h"

#include <mutex>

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

}  // namespace foundation
