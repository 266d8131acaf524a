/*
 * Reads the bound framebuffer into RGBA bytes and can write them as a PNG; Save gets its pixels
 * from Read and treats an empty result as a failure.
 */
#include "engine/presentation/screenshot.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <cstring>

#include "engine/log.h"

namespace engine {

std::vector<uint8_t> Screenshot::Read(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  // Rows must be packed tightly: an alignment of 8 set elsewhere would pad odd widths and overrun
  // the vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows start at the bottom.
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> swap(row);
  // Each step swaps two rows, so half the height is enough: of 5 rows, 0 and 1 trade with 4 and 3,
  // and row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* top = pixels.data() + y * row;
    uint8_t* bottom = pixels.data() + (height - 1 - y) * row;
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
  // The window is opaque whatever alpha the drawing left behind.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return pixels;
}

bool Screenshot::Save(const std::string& path, int width, int height) {
  std::vector<uint8_t> pixels = Read(width, height);
  if (pixels.empty() || !stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
    Log::Error("Could not write screenshot " + path);
    return false;
  }
  Log::Info("Screenshot saved to " + path);
  return true;
}

}  // namespace engine
