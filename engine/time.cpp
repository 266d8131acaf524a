/*
 * Reads the steady clock as fractional seconds and restores the shared time values.
 */
#include "engine/time.h"

#include <chrono>

namespace engine {

double SystemClock::Now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// These values repeat the header's initialisers, so change both together.
void Time::Reset() {
  time = unscaledTime = fixedTime = realtimeSinceStartup = 0;
  deltaTime = unscaledDeltaTime = 0;
  frameCount = 0;
  inFixedTimeStep = false;
  fixedDeltaTime = 0.02f;
  timeScale = 1.0f;
  targetFrameRate = -1;
  maximumDeltaTime = 1.0f / 3.0f;
  maximumFixedStepsPerFrame = 64;
}

}  // namespace engine
