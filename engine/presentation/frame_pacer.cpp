#include "engine/presentation/frame_pacer.h"

#include <SDL.h>

#include "engine/time.h"

namespace engine {

void FramePacer::Wait() {
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  uint64_t now = SDL_GetPerformanceCounter();
  if (Time::targetFrameRate <= 0) {
    next_ = now;
    return;
  }
  const uint64_t period = frequency / static_cast<uint64_t>(Time::targetFrameRate);
  // More than a frame behind (a stall): start counting afresh rather than rushing to catch up.
  if (next_ == 0 || now > next_ + period) next_ = now;
  while (now < next_) {
    uint64_t left = next_ - now;
    if (left * 1000 > frequency * 2) SDL_Delay(static_cast<Uint32>(left * 1000 / frequency - 1));
    now = SDL_GetPerformanceCounter();
  }
  next_ += period;
}

}  // namespace engine
