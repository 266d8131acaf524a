#include "foundation/game_config.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/graphics_quality.h"
#include "engine/log.h"
#include "foundation/credential_store.h"
#include "foundation/user_data_folder.h"

namespace foundation {

namespace {

// The shortest text that reads back to the same float, so 0.3 is written "0.3" and not
// the double 0.30000001192092896.
double ShortestDouble(float value) {
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::strtod(std::string(text, result.ptr).c_str(), nullptr);
}

// A member of the wrong type is left out, with a warning, rather than costing the player
// every other setting in the file.
const nlohmann::json* Member(const nlohmann::json& file, const char* name, bool fits(const nlohmann::json&)) {
  auto member = file.find(name);
  if (member == file.end()) return nullptr;
  if (!fits(*member)) {
    engine::Log::Warning(std::string("Setting \"") + name + "\" has the wrong type; using the default");
    return nullptr;
  }
  return &*member;
}

void ReadText(const nlohmann::json& file, const char* name, std::string& target) {
  if (auto member = Member(file, name, [](const nlohmann::json& value) { return value.is_string(); }))
    target = member->get<std::string>();
}

void ReadFlag(const nlohmann::json& file, const char* name, bool& target) {
  if (auto member = Member(file, name, [](const nlohmann::json& value) { return value.is_boolean(); }))
    target = member->get<bool>();
}

// Whole numbers only (0.5 is no volume), brought into the range without wrapping.
void ReadWhole(const nlohmann::json& file, const char* name, int& target, int highest) {
  auto member = Member(file, name, [](const nlohmann::json& value) { return value.is_number_integer(); });
  if (!member) return;
  if (member->is_number_unsigned()) target = static_cast<int>(std::min<std::uint64_t>(member->get<std::uint64_t>(), highest));
  else target = static_cast<int>(std::clamp<std::int64_t>(member->get<std::int64_t>(), 0, highest));
}

// Clamped as a double, so 1e39 becomes the highest sensitivity and not a float infinity.
void ReadFactor(const nlohmann::json& file, const char* name, float& target, float lowest, float highest) {
  if (auto member = Member(file, name, [](const nlohmann::json& value) { return value.is_number(); }))
    target = static_cast<float>(std::clamp(member->get<double>(), double{lowest}, double{highest}));
}

std::string ReadSettingsText(const std::filesystem::path& path) {
  std::error_code error;
  std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) throw std::runtime_error("cannot open " + path.string());
  if (size > GameConfig::MAX_FILE_BYTES)
    throw std::runtime_error(path.string() + " is " + std::to_string(size) + " bytes, more than settings ever take");
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot open " + path.string());
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

std::filesystem::path GameConfig::FilePath() { return UserDataFolder::Path() / "config.cfg"; }

void GameConfig::LoadConfig() {
  const std::filesystem::path path = FilePath();
  std::error_code missing;
  if (!std::filesystem::exists(path, missing) && !missing) {
    engine::Log::Info("No settings file yet at " + path.string() + "; using the defaults");
    return;
  }
  GameConfig loaded;
  bool passwordInFile = false;
  try {
    nlohmann::json content = nlohmann::json::parse(ReadSettingsText(path));
    if (!content.is_object()) throw std::runtime_error("the settings are not a JSON object");
    ReadFactor(content, "sensitivity", loaded.sensitivity, MIN_SENSITIVITY, MAX_SENSITIVITY);
    ReadFlag(content, "tracers", loaded.tracers);
    ReadWhole(content, "gfxQuality", loaded.gfxQuality, MAX_GFX_QUALITY);
    ReadWhole(content, "sfxVolume", loaded.sfxVolume, MAX_VOLUME);
    ReadWhole(content, "musicVolume", loaded.musicVolume, MAX_VOLUME);
    ReadText(content, "username", loaded.username);
    ReadText(content, "password", loaded.password);
    ReadText(content, "language", loaded.language);
    passwordInFile = !loaded.password.empty();
    if (!passwordInFile && !loaded.username.empty()) {
      if (auto saved = CredentialStore::Current()->Find(loaded.username)) loaded.password = *saved;
    }
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Cannot load settings: ") + error.what());
    return;
  }

  sensitivity = loaded.sensitivity;
  tracers = loaded.tracers;
  gfxQuality = loaded.gfxQuality;
  engine::GraphicsQuality::Set(gfxQuality);
  sfxVolume = loaded.sfxVolume;
  musicVolume = loaded.musicVolume;
  username = loaded.username;
  password = loaded.password;
  language = loaded.language;

  // An older file carried the password in clear: move it to the credential store, and
  // only once it is safely there drop it from the file.
  if (passwordInFile && CredentialStore::Current()->Save(username, password)) WriteFile();
}

void GameConfig::StoreConfig() const {
  // Logging out empties both; a name without a password (the keyring was locked at start)
  // leaves the saved credential alone.
  auto store = CredentialStore::Current();
  if (username.empty()) store->RemoveAll();
  else if (!password.empty()) store->Save(username, password);
  WriteFile();
}

void GameConfig::WriteFile() const {
  nlohmann::ordered_json content;
  // Kept in range so the file always reads back: a float beyond it would be written as null.
  content["sensitivity"] = ShortestDouble(std::clamp(sensitivity, MIN_SENSITIVITY, MAX_SENSITIVITY));
  content["tracers"] = tracers;
  content["gfxQuality"] = gfxQuality;
  content["sfxVolume"] = sfxVolume;
  content["musicVolume"] = musicVolume;
  content["username"] = username;
  content["password"] = "";
  content["language"] = language;
  std::string text = content.dump();

  // Written beside the old file and renamed over it, so a crash mid-write keeps the old one.
  std::filesystem::path path = FilePath();
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
      engine::Log::Error("Cannot store settings: cannot write " + temporary.string());
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    engine::Log::Error("Cannot store settings: " + error.message());
    std::filesystem::remove(temporary, error);
  }
}

}  // namespace foundation
