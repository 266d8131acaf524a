#pragma once
// ImGui in the window: its context and back ends, the game's style and default font, and
// each frame the mouse pointer as the game wants it (engine::Cursor), the behaviours' OnGUI
// calls and the world-anchored Text3D labels.
union SDL_Event;

namespace engine {

class Window;

class UserInterface {
 public:
  // Where the default font comes from until a view loads its own.
  static constexpr const char* DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr float DEFAULT_FONT_SIZE = 24;

  UserInterface() = default;
  ~UserInterface();
  UserInterface(const UserInterface&) = delete;
  UserInterface& operator=(const UserInterface&) = delete;

  bool Initialize(Window& window);
  void Shutdown();
  // True when ImGui wants the event for itself (typing into a field).
  bool ProcessEvent(const SDL_Event& event);
  // One interface frame over what the renderer drew.
  void Frame();

 private:
  void ApplyCursor();
  void DrawLabels();

  Window* window_ = nullptr;
  bool initialized_ = false;
  bool textInput_ = false;
};

}  // namespace engine
