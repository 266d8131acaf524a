/*
 * Translates one SDL event at a time into calls on Input, keeping no state of its own. Feed
 * chooses the call by event type, converts positions to a bottom-up screen and passes key symbols
 * through KeyFor. Events of other types are ignored.
 */
#include "engine/presentation/sdl_input.h"

#include <SDL.h>

#include "engine/cursor.h"
#include "engine/input.h"

namespace engine {

// The range checks add an offset to the first KeyCode of a run, so KeyCode must keep its letters,
// digits and function keys consecutive and in order: SDLK_c is two past SDLK_a and gives A + 2.
// Unmapped keys become None, which Feed still passes on.
KeyCode SdlInput::KeyFor(int key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    // Android's back button arrives as SDLK_AC_BACK and so acts as Escape.
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    // SDL reports the symbol without Shift, so on layouts where plus is Shift and equals, the key
    // arrives as SDLK_EQUALS.
    case SDLK_PLUS: case SDLK_EQUALS: case SDLK_KP_PLUS: return KeyCode::Plus;
    case SDLK_MINUS: case SDLK_KP_MINUS: return KeyCode::Minus;
    default: return KeyCode::None;
  }
}

void SdlInput::Feed(const SDL_Event& event, int width, int height) {
  // Input's screen has y up; SDL's has y down.
  auto fromWindow = [&](float x, float y) { return Vector2{x, static_cast<float>(height) - y}; };
  // SDL gives finger positions as fractions of the window: (0.25, 0.1) in an 800x600 window
  // becomes (200, 540).
  auto fromFinger = [&](float x, float y) { return Vector2{x * width, (1.0f - y) * height}; };
  switch (event.type) {
    case SDL_FINGERDOWN:
      Input::FingerDown(static_cast<int>(event.tfinger.fingerId), fromFinger(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      Input::FingerMove(static_cast<int>(event.tfinger.fingerId), fromFinger(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      Input::FingerUp(static_cast<int>(event.tfinger.fingerId), fromFinger(event.tfinger.x, event.tfinger.y));
      break;
    // Mouse events that SDL made from fingers are already touches.
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        Input::MouseMove(fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        // SDL counts in milliseconds, the cursor is given seconds.
        Cursor::MouseMoved(SDL_GetTicks() / 1000.0);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      // Left is 0 and right is 1; the middle button and any extra ones all become 2.
      int button = event.button.button == SDL_BUTTON_LEFT ? 0 : event.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
      // The position goes first, so the press or release counts at the place of the click even if
      // no motion event came before it.
      Input::MouseMove(fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      Input::MouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL:
      if (event.wheel.which != SDL_TOUCH_MOUSEID)
        Input::MouseWheel({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // SDL repeats the key-down event while a key is held, and those repeats are passed on as
      // well.
      Input::Key(KeyFor(event.key.keysym.sym), event.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT:
      Input::Text(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      // A key released while another window has the focus may never send its key-up here, so it
      // would otherwise seem held.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::Reset();
      break;
    default:
      break;
  }
}

}  // namespace engine
