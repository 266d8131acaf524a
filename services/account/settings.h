#pragma once
// The service's settings: a small JSON file (--settings=FILE) and command-line flags, flags
// winning. Keys that are not given are made on first start and kept in the data folder's
// "keys.json", readable by the owner alone.
#include <filesystem>
#include <string>
#include <vector>

#include "services/account/credentials.h"

namespace account {

struct Settings {
  std::string bindAddress = "127.0.0.1";
  int port = 3000;
  std::filesystem::path dataFolder;
  std::string databaseUrl;  // empty: SQLite in the data folder
  std::string apiKey;       // the game's key
  std::string serverKey;    // the dedicated servers' key
  std::filesystem::path certificate, privateKey;
  std::filesystem::path defaultsFolder;  // the shipped store.json and news.txt
  int tokenHours = 24;
  // Published servers report at least every minute; one silent for longer than this has
  // gone, or lost its way to the service.
  int serverListSeconds = 180;
  int threads = 64;
  HashCost hashCost = HashCost::Interactive;
};

// The text that --help prints.
std::string SettingsUsage();

// Reads the settings file named by --settings, then the flags. Throws std::runtime_error with
// a line for the user on anything it cannot use.
Settings ParseSettings(const std::vector<std::string>& arguments);

// Fills empty keys from the data folder's keys.json, making and saving them when it has none.
void EnsureKeys(Settings& settings);

}  // namespace account
