#pragma once
// Where the saved account's password is kept: a file in the user data folder that only the
// user can read, unless the game installs the desktop keyring (foundation/keyring/), which
// falls back to that file when the keyring refuses. The settings file never holds it. The
// game keeps at most one saved account.
#include <memory>
#include <optional>
#include <string>

namespace foundation {

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;

  // Replaces any saved credential with this one; false (and a log line) on failure.
  virtual bool Save(const std::string& account, const std::string& secret) = 0;
  virtual std::optional<std::string> Find(const std::string& account) = 0;
  // Forgets every saved credential of the game.
  virtual bool RemoveAll() = 0;

  // The store the settings use: the one installed with SetCurrent, else the file store.
  static std::shared_ptr<CredentialStore> Current();
  // Installs a store (the game the keyring, tests one in memory); nullptr returns to the
  // file store.
  static void SetCurrent(std::shared_ptr<CredentialStore> store);
};

// A file "credentials.json" in the user data folder, mode 0600.
class FileCredentialStore : public CredentialStore {
 public:
  bool Save(const std::string& account, const std::string& secret) override;
  std::optional<std::string> Find(const std::string& account) override;
  bool RemoveAll() override;
};

// The keyring first; when it refuses (a session bus without a keyring service, a locked
// collection) the file store keeps the credential instead, so the saved login survives.
class FallbackCredentialStore : public CredentialStore {
 public:
  FallbackCredentialStore(std::shared_ptr<CredentialStore> preferred, std::shared_ptr<CredentialStore> fallback)
      : preferred_(std::move(preferred)), fallback_(std::move(fallback)) {}

  bool Save(const std::string& account, const std::string& secret) override;
  std::optional<std::string> Find(const std::string& account) override;
  bool RemoveAll() override;

 private:
  std::shared_ptr<CredentialStore> preferred_;
  std::shared_ptr<CredentialStore> fallback_;
};

}  // namespace foundation
