#pragma once
// The user's settings, kept as one compact JSON object in "config.cfg" in the user data
// folder. The password never goes into that file: it lives in the credential store.
#include <cstdint>
#include <filesystem>
#include <string>

namespace foundation {

class GameConfig {
 public:
  // The ranges the options offer; a file's value outside them is brought into them on load.
  static constexpr float MIN_SENSITIVITY = 0.2f;
  static constexpr float MAX_SENSITIVITY = 3.0f;
  static constexpr int MAX_GFX_QUALITY = 4;
  static constexpr int MAX_VOLUME = 100;
  // The file holds a few short values; anything bigger is not a settings file.
  static constexpr std::uintmax_t MAX_FILE_BYTES = 64 * 1024;

  float sensitivity = 1.0f;
  bool tracers = false;
  int gfxQuality = 4;
  int sfxVolume = 100;
  int musicVolume = 100;
  std::string username;
  std::string password;
  std::string language;

  // Reads the settings file into these settings. A file that cannot be read, is too big or
  // is not a JSON object is logged and changes nothing (no file yet, on the first start, is
  // only noted); a member of the wrong type is logged and keeps its default while the
  // members beside it are taken. The file is parsed completely before a value is copied.
  void LoadConfig();
  // Replaces the settings file with these settings and saves the password to the
  // credential store. A failure is logged; the settings in memory stay.
  void StoreConfig() const;

  static std::filesystem::path FilePath();

 private:
  void WriteFile() const;
};

}  // namespace foundation
