/*
 * Keeps a single account and its secret as one JSON object in the user data folder. Save replaces
 * the whole file through WriteProtected, so saving a second account drops the first. Find reads
 * the file anew on each call and gives the secret only when the stored account name matches
 * exactly.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "foundation/credential_store.h"
#include "foundation/user_data_folder.h"

namespace foundation {

namespace {

std::filesystem::path CredentialFile() { return UserDataFolder::Path() / "credentials.json"; }

// Written beside the old file and renamed over it, created 0600 so the secret is never
// readable by others, not even for a moment.
bool WriteProtected(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (descriptor < 0) {
    engine::Log::Error("Cannot write credentials: " + std::string(std::strerror(errno)));
    return false;
  }
  // An older file may have been created with wider rights.
  ::fchmod(descriptor, S_IRUSR | S_IWUSR);
  // A short write counts as a failure, so a truncated file does not replace the old one.
  bool written = ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // The close stands first in the condition so that the descriptor is released even when the write
  // has failed.
  written = ::close(descriptor) == 0 && written;
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    engine::Log::Error("Cannot write credentials: " + std::string(std::strerror(errno)));
    std::filesystem::remove(temporary);
    return false;
  }
  return true;
}

}  // namespace

bool FileCredentialStore::Save(const std::string& account, const std::string& secret) {
  nlohmann::json content = {{"account", account}, {"secret", secret}};
  return WriteProtected(CredentialFile(), content.dump());
}

std::optional<std::string> FileCredentialStore::Find(const std::string& account) {
  std::ifstream file(CredentialFile());
  if (!file) return std::nullopt;
  std::stringstream text;
  text << file.rdbuf();
  // With exceptions turned off, broken text parses to a discarded value, which is not an object
  // and so ends in the damaged branch below.
  nlohmann::json content = nlohmann::json::parse(text.str(), nullptr, false);
  // A missing member falls back to a JSON null, which fails the string test just as a wrong type
  // does.
  if (!content.is_object() || !content.value("account", nlohmann::json()).is_string() ||
      !content.value("secret", nlohmann::json()).is_string()) {
    engine::Log::Error("Saved credentials are damaged; ignoring them");
    return std::nullopt;
  }
  if (content["account"].get<std::string>() != account) return std::nullopt;
  return content["secret"].get<std::string>();
}

bool FileCredentialStore::RemoveAll() {
  std::error_code error;
  // Removing a file that is not there sets no error, so having nothing saved counts as success.
  std::filesystem::remove(CredentialFile(), error);
  if (error) {
    engine::Log::Error("Cannot remove saved credentials: " + error.message());
    return false;
  }
  return true;
}

}  // namespace foundation
