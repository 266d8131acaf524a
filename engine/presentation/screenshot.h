#pragma once
// What the framebuffer shows, as pixels or as a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Screenshot {
  // RGBA, rows from the top of the picture down.
  static std::vector<uint8_t> Read(int pixelWidth, int pixelHeight);
  // False, with the reason in the log, when the file cannot be written.
  static bool Save(const std::string& path, int pixelWidth, int pixelHeight);
};

}  // namespace engine
