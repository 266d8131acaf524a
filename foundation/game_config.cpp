#include "foundation/game_config.h"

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

template <typename T>
void ReadMember(const nlohmann::json& file, const char* name, T& target) {
  auto member = file.find(name);
  if (member == file.end()) return;
  // get<> alone would turn a boolean into a number or truncate 0.5 into an int.
  bool fits;
  if constexpr (std::is_same_v<T, bool>) fits = member->is_boolean();
  else if constexpr (std::is_same_v<T, std::string>) fits = member->is_string();
  else if constexpr (std::is_integral_v<T>) fits = member->is_number_integer();
  else fits = member->is_number();
  if (!fits) throw std::runtime_error(std::string("setting \"") + name + "\" has the wrong type");
  target = member->get<T>();
}

}  // namespace

std::filesystem::path GameConfig::FilePath() { return UserDataFolder::Path() / "config.cfg"; }

void GameConfig::LoadConfig() {
  GameConfig loaded;
  bool passwordInFile = false;
  try {
    std::ifstream file(FilePath(), std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + FilePath().string());
    std::stringstream text;
    text << file.rdbuf();
    nlohmann::json content = nlohmann::json::parse(text.str());
    if (!content.is_object()) throw std::runtime_error("the settings are not a JSON object");
    ReadMember(content, "sensitivity", loaded.sensitivity);
    ReadMember(content, "tracers", loaded.tracers);
    ReadMember(content, "gfxQuality", loaded.gfxQuality);
    ReadMember(content, "sfxVolume", loaded.sfxVolume);
    ReadMember(content, "musicVolume", loaded.musicVolume);
    ReadMember(content, "username", loaded.username);
    ReadMember(content, "password", loaded.password);
    ReadMember(content, "language", loaded.language);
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
  content["sensitivity"] = ShortestDouble(sensitivity);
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
