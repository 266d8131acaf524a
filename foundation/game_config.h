#pragma once
// The user's settings, kept as one compact JSON object in "config.cfg" in the user data
// folder. The password never goes into that file: it lives in the credential store.
#include <filesystem>
#include <string>

namespace foundation {

class GameConfig {
 public:
  float sensitivity = 1.0f;
  bool tracers = false;
  int gfxQuality = 4;
  int sfxVolume = 100;
  int musicVolume = 100;
  std::string username;
  std::string password;
  std::string language;

  // Reads the settings file into these settings. Any failure is logged and changes
  // nothing: the file is parsed completely before a single value is copied.
  void LoadConfig();
  // Replaces the settings file with these settings and saves the password to the
  // credential store. A failure is logged; the settings in memory stay.
  void StoreConfig() const;

  static std::filesystem::path FilePath();

 private:
  void WriteFile() const;
};

}  // namespace foundation
