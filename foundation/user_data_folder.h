#pragma once
// The per-user folder that keeps the settings file and saved credentials:
// $XDG_DATA_HOME/Zarkol, or ~/.local/share/Zarkol. ZARKOL_DATA_DIR replaces it (several
// copies of the game on one machine), and tests point it at a folder of their own.
#include <filesystem>
#include <optional>

namespace foundation {

class UserDataFolder {
 public:
  // The folder, created if it does not exist yet.
  static std::filesystem::path Path();
  // Replaces the folder for this process; std::nullopt goes back to the usual one.
  static void SetOverride(std::optional<std::filesystem::path> folder);
};

}  // namespace foundation
