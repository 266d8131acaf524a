// Built only where libsecret is installed; elsewhere the file store serves alone.
#ifdef ZARKOL_HAVE_LIBSECRET
#include "foundation/keyring/secret_service_credential_store.h"

#include <libsecret/secret.h>

#include "engine/log.h"

namespace foundation {

namespace {

// Static, so the returned pointer stays valid for every call. The entry with the null name ends
// the attribute list.
const SecretSchema* Schema() {
  static const SecretSchema schema = {
      "org.zarkol.Account",
      SECRET_SCHEMA_NONE,
      {{"application", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

// Takes over the error and frees it, so callers must not touch it afterwards; a null error means
// success.
bool Succeeded(GError* error, const char* action) {
  if (!error) return true;
  engine::Log::Error(std::string("Keyring cannot ") + action + ": " + error->message);
  g_error_free(error);
  return false;
}

}  // namespace

// Clears first, so that a different account saved earlier does not stay beside the new one; a
// failed clear ends the save.
bool SecretServiceCredentialStore::Save(const std::string& account, const std::string& secret) {
  if (!RemoveAll()) return false;
  GError* error = nullptr;
  secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, "Zarkol account", secret.c_str(), nullptr,
                             &error, "application", "Zarkol", "account", account.c_str(), nullptr);
  return Succeeded(error, "save the account");
}

std::optional<std::string> SecretServiceCredentialStore::Find(const std::string& account) {
  GError* error = nullptr;
  gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "application", "Zarkol", "account",
                                              account.c_str(), nullptr);
  // No error but a null secret means that no item matches, which is not logged.
  if (!Succeeded(error, "read the account") || !secret) return std::nullopt;
  // Copied before the release, since libsecret's string has to go back through its own free
  // function.
  std::string result(secret);
  secret_password_free(secret);
  return result;
}

bool SecretServiceCredentialStore::RemoveAll() {
  GError* error = nullptr;
  // Only the application is given, so items of any account match. The call's return value is left
  // aside because it is also false when nothing matched, which has to count as success for a first
  // Save.
  secret_password_clear_sync(Schema(), nullptr, &error, "application", "Zarkol", nullptr);
  return Succeeded(error, "forget the account");
}

}  // namespace foundation
#endif
