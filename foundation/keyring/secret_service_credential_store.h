#pragma once
// The desktop keyring (Secret Service over the session bus), through libsecret.
#include "foundation/credential_store.h"

namespace foundation {

class SecretServiceCredentialStore : public CredentialStore {
 public:
  bool Save(const std::string& account, const std::string& secret) override;
  std::optional<std::string> Find(const std::string& account) override;
  bool RemoveAll() override;
};

}  // namespace foundation
