/*
 * Builds the service's settings in layers: built-in defaults, then the settings file, then the
 * other flags. File members and flags alike end in Apply, which looks the name up in the Setters
 * table and adds that name to the error when a value is refused. FlagValue first turns a flag's
 * text into JSON, so that one set of checks serves both sources. EnsureKeys is a separate step for
 * after ParseSettings, because it needs the final data folder and must see which keys are still
 * empty.
 */
#include "services/account/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "services/account/service_log.h"

namespace account {
namespace {

using Setter = std::function<void(Settings&, const nlohmann::json&)>;

// Accepts low and high themselves. The value is compared as a long long before it is narrowed to
// int, so 4294967297 is refused as a port instead of wrapping to 1. A JSON 3000.0 is a
// floating-point number and is refused too.
int Number(const nlohmann::json& value, int low, int high) {
  if (!value.is_number_integer() || value.get<long long>() < low || value.get<long long>() > high)
    throw std::runtime_error("expected a whole number from " + std::to_string(low) + " to " + std::to_string(high));
  return value.get<int>();
}

std::string Text(const nlohmann::json& value) {
  if (!value.is_string()) throw std::runtime_error("expected a text");
  return value.get<std::string>();
}

HashCost Cost(const nlohmann::json& value) {
  const std::string name = Text(value);
  if (name == "interactive") return HashCost::Interactive;
  if (name == "moderate") return HashCost::Moderate;
  if (name == "minimum") return HashCost::Minimum;
  throw std::runtime_error("expected interactive, moderate or minimum");
}

// One table for both the file's members and the flags, which carry the same names.
const std::map<std::string, Setter>& Setters() {
  // A new setting needs an entry here, and a numeric one also needs its name in FlagValue, or its
  // flag would arrive as text and fail in Number. The map is built on first use and shared after
  // that.
  static const std::map<std::string, Setter> setters{
      {"bind", [](Settings& s, const nlohmann::json& v) { s.bindAddress = Text(v); }},
      {"port", [](Settings& s, const nlohmann::json& v) { s.port = Number(v, 0, 65535); }},
      {"data", [](Settings& s, const nlohmann::json& v) { s.dataFolder = Text(v); }},
      {"database", [](Settings& s, const nlohmann::json& v) { s.databaseUrl = Text(v); }},
      {"api-key", [](Settings& s, const nlohmann::json& v) { s.apiKey = Text(v); }},
      {"server-key", [](Settings& s, const nlohmann::json& v) { s.serverKey = Text(v); }},
      {"certificate", [](Settings& s, const nlohmann::json& v) { s.certificate = Text(v); }},
      {"private-key", [](Settings& s, const nlohmann::json& v) { s.privateKey = Text(v); }},
      {"defaults", [](Settings& s, const nlohmann::json& v) { s.defaultsFolder = Text(v); }},
      {"token-hours", [](Settings& s, const nlohmann::json& v) { s.tokenHours = Number(v, 1, 24 * 365); }},
      {"server-list-seconds", [](Settings& s, const nlohmann::json& v) { s.serverListSeconds = Number(v, 1, 24 * 3600); }},
      {"threads", [](Settings& s, const nlohmann::json& v) { s.threads = Number(v, 1, 1024); }},
      {"hash-cost", [](Settings& s, const nlohmann::json& v) { s.hashCost = Cost(v); }},
  };
  return setters;
}

void Apply(Settings& settings, const std::string& name, const nlohmann::json& value) {
  const auto setter = Setters().find(name);
  if (setter == Setters().end()) throw std::runtime_error("unknown setting \"" + name + "\"");
  try {
    setter->second(settings, value);
  } catch (const std::runtime_error& error) {
    // The checks do not know which setting they serve, so the name is added here: port 70000 gives
    // setting "port": expected a whole number from 0 to 65535.
    throw std::runtime_error("setting \"" + name + "\": " + error.what());
  }
}

// A flag's text as the JSON value its setting expects: numbers for the numeric settings.
nlohmann::json FlagValue(const std::string& name, const std::string& text) {
  // Only these names are parsed, so an api-key of 123 stays the text "123". Input that is not
  // JSON, such as "abc", goes on as a string for Number to refuse.
  if (name == "port" || name == "token-hours" || name == "server-list-seconds" || name == "threads") {
    const auto number = nlohmann::json::parse(text, nullptr, false);
    return number.is_discarded() ? nlohmann::json(text) : number;
  }
  return text;
}

std::filesystem::path DefaultDataFolder() {
  // A variable that is set but empty counts as unset. With neither variable the folder is relative
  // to the working directory.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    return std::filesystem::path(data) / "zarkol-account-service";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/zarkol-account-service";
  return "zarkol-account-service";
}

}  // namespace

std::string SettingsUsage() {
  return "zarkol-account-service [--settings=FILE] [--NAME=VALUE ...]\n"
         "Settings (as flags, or as members of the JSON settings file):\n"
         "  bind, port                 listening address and port (127.0.0.1, 3000)\n"
         "  data                       data folder: database, certificate, keys, store.json, news.txt\n"
         "  database                   postgresql://... or sqlite:FILE (SQLite in the data folder)\n"
         "  api-key, server-key        the game's key and the dedicated servers' key\n"
         "  certificate, private-key   PEM files (a self-signed pair is made otherwise)\n"
         "  defaults                   folder with the shipped store.json and news.txt\n"
         "  token-hours                how long a login lasts (24)\n"
         "  server-list-seconds        how long a silent server stays listed (180)\n"
         "  threads                    connections served at once (64)\n"
         "  hash-cost                  interactive, moderate or minimum (interactive)\n";
}

// Flags are collected first and applied in two passes, so --port=1 --settings=FILE ends with port
// 1 even when the file sets another. Within a pass the later value wins.
Settings ParseSettings(const std::vector<std::string>& arguments) {
  Settings settings;
  settings.dataFolder = DefaultDataFolder();
#ifdef ZARKOL_ACCOUNT_DEFAULTS_DIR
  settings.defaultsFolder = ZARKOL_ACCOUNT_DEFAULTS_DIR;
#endif
  std::vector<std::pair<std::string, std::string>> flags;
  for (const std::string& argument : arguments) {
    // The first equals sign ends the name, so a database URL may contain more of them.
    const auto equals = argument.find('=');
    if (argument.rfind("--", 0) != 0 || equals == std::string::npos)
      throw std::runtime_error("expected --NAME=VALUE, not \"" + argument + "\"");
    flags.emplace_back(argument.substr(2, equals - 2), argument.substr(equals + 1));
  }
  for (const auto& [name, value] : flags) {
    if (name != "settings") continue;
    std::ifstream in(value);
    const auto file = nlohmann::json::parse(in, nullptr, false);
    if (!in || file.is_discarded() || !file.is_object())
      throw std::runtime_error("the settings file " + value + " is not a JSON object");
    for (const auto& [member, setting] : file.items()) Apply(settings, member, setting);
  }
  for (const auto& [name, value] : flags)
    if (name != "settings") Apply(settings, name, FlagValue(name, value));
  return settings;
}

// The data folder must exist by now, since nothing here creates it. Keys already given are kept:
// with only the api-key set, the pair is still read or made, but just the server-key is taken from
// it.
void EnsureKeys(Settings& settings) {
  if (!settings.apiKey.empty() && !settings.serverKey.empty()) return;
  const std::filesystem::path file = settings.dataFolder / "keys.json";
  nlohmann::json keys = nlohmann::json::object();
  if (std::ifstream in(file); in) keys = nlohmann::json::parse(in, nullptr, false);
  // The discarded and non-object tests must come first, because value() throws on anything but an
  // object. If either key is missing or not a string, both are made anew.
  if (keys.is_discarded() || !keys.is_object() || !keys.value("api-key", nlohmann::json()).is_string() ||
      !keys.value("server-key", nlohmann::json()).is_string()) {
    keys = {{"api-key", NewUuid()}, {"server-key", NewUuid()}};
    const std::string text = keys.dump(2) + "\n";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // A short write counts as a failure, and fsync pushes the keys to disk before the service goes
    // on to use them.
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || ::fsync(fd) != 0) {
      if (fd >= 0) ::close(fd);
      throw std::runtime_error("cannot write " + file.string());
    }
    ::close(fd);
    log::Info("Made new keys in " + file.string());
  }
  if (settings.apiKey.empty()) settings.apiKey = keys["api-key"].get<std::string>();
  if (settings.serverKey.empty()) settings.serverKey = keys["server-key"].get<std::string>();
}

}  // namespace account
