/*
 * Picks the folder anew on every call: the override first, then the environment variables, then
 * the working folder. The override is shared by all threads under a mutex.
 */
#include "foundation/user_data_folder.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/log.h"

namespace foundation {

namespace {

std::mutex overrideLock;
std::optional<std::filesystem::path> overrideFolder;

std::filesystem::path DefaultFolder() {
  // A variable that is set but empty counts as unset, here and in the two checks below.
  if (const char* explicitFolder = std::getenv("ZARKOL_DATA_DIR"); explicitFolder && *explicitFolder) {
    return explicitFolder;
  }
  if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome) {
    return std::filesystem::path(dataHome) / "Zarkol";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "Zarkol";
  }
  // No home at all (a bare service account): the working folder is all there is.
  return std::filesystem::current_path() / "Zarkol";
}

}  // namespace

std::filesystem::path UserDataFolder::Path() {
  std::filesystem::path folder;
  {
    // The lock covers only the choice of the folder, not the disk access that follows.
    std::lock_guard lock(overrideLock);
    folder = overrideFolder ? *overrideFolder : DefaultFolder();
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // A failure is logged and the path still returned, so callers get no exception from the
  // creation.
  if (error) engine::Log::Error("Cannot create the user data folder " + folder.string() + ": " + error.message());
  return folder;
}

void UserDataFolder::SetOverride(std::optional<std::filesystem::path> folder) {
  std::lock_guard lock(overrideLock);
  overrideFolder = std::move(folder);
}

}  // namespace foundation
