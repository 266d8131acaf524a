#pragma once
// Holds the loop to Time::targetFrameRate with vsync off: sleeps most of the wait and
// spins the last moment, so frames come at an even rate.
#include <cstdint>

namespace engine {

class FramePacer {
 public:
  // Returns when the next frame is due; at once when there is no target or the frame ran late.
  void Wait();

 private:
  uint64_t next_ = 0;
};

}  // namespace engine
