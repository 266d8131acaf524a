#pragma once
// The SDL2 window with its OpenGL ES 3.0 context.
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
  std::string title = "Zarkol";
  // Points; the drawable may have more pixels on high-density displays.
  int width = 1280;
  int height = 720;
  bool resizable = true;
  // For tests: the window exists and draws but is never shown.
  bool hidden = false;
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False (with the reason in the log) when there is no display or no GL ES 3 context.
  bool Open(const WindowOptions& options);
  void Close();
  bool IsOpen() const { return window_ != nullptr; }

  SDL_Window* Handle() const { return window_; }
  void* Context() const { return context_; }
  // Size in points and in pixels; also copied into engine::Screen.
  void UpdateSize();
  int Width() const { return width_; }
  int Height() const { return height_; }
  int PixelWidth() const { return pixelWidth_; }
  int PixelHeight() const { return pixelHeight_; }
  void Swap();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int width_ = 0, height_ = 0, pixelWidth_ = 0, pixelHeight_ = 0;
};

}  // namespace engine
