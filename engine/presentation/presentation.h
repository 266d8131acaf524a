#pragma once
// Everything the windowed game adds around the engine's frame: the window, input from it,
// the renderer, the interface and the sound card. A frame is
//   PollEvents() -> Engine::Tick() -> Draw() -> [screenshot] -> Show().
#include <memory>
#include <string>

#include "engine/presentation/renderer.h"
#include "engine/presentation/user_interface.h"
#include "engine/presentation/window.h"

namespace engine {

struct PresentationOptions {
  WindowOptions window;
  // Off for tests that only look.
  bool audio = true;
};

class Presentation {
 public:
  Presentation() = default;
  ~Presentation();
  Presentation(const Presentation&) = delete;
  Presentation& operator=(const Presentation&) = delete;

  // False, with the reason logged, when there is no display or GL ES 3.
  bool Open(const PresentationOptions& options);
  void Close();

  // Starts the frame's input and takes the window's events; false once it is asked to close.
  bool PollEvents();
  // The scene and the interface into the back buffer; audio follows the listener.
  void Draw();
  // Shows the frame; Engine::Tick keeps the loop to the target frame rate.
  void Show();
  bool SaveScreenshot(const std::string& path);

  Window& GetWindow() { return window_; }
  const Window& GetWindow() const { return window_; }
  Renderer& GetRenderer() { return renderer_; }

 private:
  Window window_;
  Renderer renderer_;
  UserInterface interface_;
  bool audio_ = false;
  bool open_ = false;
};

}  // namespace engine
