#pragma once
// The windowed game's command line.
#include <optional>
#include <string>
#include <vector>

namespace game {

struct GameOptions {
  bool headless = false;
  // The renderer's check scene instead of the main menu.
  bool showcase = false;
  // Above 0: quit after this many frames (taking the screenshot, if asked for, first).
  int frames = 0;
  std::string screenshot;
  int width = 1280;
  int height = 720;

  // None, with the reason logged, for a malformed value; unknown arguments are logged and skipped.
  static std::optional<GameOptions> Parse(const std::vector<std::string>& arguments);
};

}  // namespace game
