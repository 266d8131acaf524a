/*
 * Brings up SDL video, a window and its GL context in that order, and takes them down in reverse.
 * A failure in Open undoes the steps already done, so the object is either fully open or closed.
 * UpdateSize copies the window's size into Screen, where code without access to the window reads
 * it.
 */
#include "engine/presentation/window.h"

#include <SDL.h>

#include "engine/log.h"
#include "engine/screen.h"

namespace engine {

Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& options) {
  Close();
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  // Fingers arrive as touches; the mouse events SDL makes from them feed only ImGui.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  // SDL counts these calls, so each success needs exactly one SDL_QuitSubSystem: below when no
  // window opens, otherwise in Close.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("No display: ") + SDL_GetError());
    return false;
  }
  // Set before the window is created, because SDL picks the window's pixel format from these
  // attributes.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_) {
    Log::Error(std::string("Could not open the window: ") + SDL_GetError());
    // With window_ null, Close would skip this call.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Log::Error(std::string("No OpenGL ES 3.0 context: ") + SDL_GetError());
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // The loop paces itself to the target frame rate instead.
  SDL_GL_SetSwapInterval(0);
  UpdateSize();
  return true;
}

void Window::Close() {
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  // A window also stands for the subsystems Open started, so a second Close does nothing.
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  window_ = nullptr;
}

void Window::UpdateSize() {
  if (!window_) return;
  SDL_GetWindowSize(window_, &width_, &height_);
  SDL_GL_GetDrawableSize(window_, &pixelWidth_, &pixelHeight_);
  Screen::width = width_;
  Screen::height = height_;
  // Pixels per point: 2560 pixels across 1280 points give 2. A width of 0 gives 1 instead of a
  // division by zero.
  Screen::dpiScale = width_ > 0 ? static_cast<float>(pixelWidth_) / width_ : 1.0f;
}

void Window::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace engine
