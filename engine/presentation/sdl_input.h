#pragma once
// Turns SDL's events into engine::Input: fingers as touches, the real mouse as a mouse
// (and, through Input, as one finger), keys and typed text.
union SDL_Event;

namespace engine {

enum class KeyCode;

class SdlInput {
 public:
  // Sizes in points of the window the events come from.
  static void Feed(const SDL_Event& event, int windowWidth, int windowHeight);
  static KeyCode KeyFor(int sdlKeycode);
};

}  // namespace engine
