/*
 * Opens and closes the window, renderer, interface and audio as one unit and runs them for each
 * frame. Open closes the window again when a later step fails, and sets open_ only at its end, so
 * until then Close and Draw do nothing.
 */
#include "engine/presentation/presentation.h"

#include <SDL.h>

#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/input.h"
#include "engine/particles.h"
#include "engine/presentation/openal_audio_device.h"
#include "engine/presentation/screenshot.h"
#include "engine/presentation/sdl_input.h"

namespace engine {

Presentation::~Presentation() { Close(); }

bool Presentation::Open(const PresentationOptions& options) {
  // A second Open starts afresh; with nothing open this has no effect.
  Close();
  if (!window_.Open(options.window)) return false;
  if (!renderer_.Initialize() || !interface_.Initialize(window_)) {
    renderer_.Shutdown();
    window_.Close();
    return false;
  }
  ParticleSystem::simulateParticles = true;
  audio_ = options.audio;
  if (audio_) OpenAlAudioDevice::Install();
  open_ = true;
  return true;
}

void Presentation::Close() {
  if (!open_) return;
  if (audio_) Audio::SetDevice(nullptr);
  ParticleSystem::simulateParticles = false;
  // The renderer frees GL objects, so it shuts down while the window still exists.
  interface_.Shutdown();
  renderer_.Shutdown();
  window_.Close();
  open_ = false;
}

bool Presentation::PollEvents() {
  Input::BeginFrame();
  bool keepOpen = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) keepOpen = false;
    // The new size is taken before the event is fed on, because input is given the window's width
    // and height.
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                          event.window.event == SDL_WINDOWEVENT_RESIZED))
      window_.UpdateSize();
    // Typing into a text field is not also a key press for the game.
    if (interface_.ProcessEvent(event)) continue;
    SdlInput::Feed(event, window_.Width(), window_.Height());
  }
  return keepOpen;
}

void Presentation::Draw() {
  if (!open_) return;
  AudioListener::UpdateAudio();
  renderer_.Render(window_.PixelWidth(), window_.PixelHeight());
  interface_.Frame();
}

void Presentation::Show() { window_.Swap(); }

bool Presentation::SaveScreenshot(const std::string& path) {
  return Screenshot::Save(path, window_.PixelWidth(), window_.PixelHeight());
}

}  // namespace engine
