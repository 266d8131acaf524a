#pragma once
// Worker threads for work that must not hold up the frame loop. Work posted here must hand
// its results back to the main loop itself (the game's dispatcher does that).
#include <functional>

namespace engine {

class ThreadPool {
 public:
  static void Post(std::function<void()> work);
  // Waits for posted work to finish and stops the threads; Post starts them again.
  static void Join();
};

}  // namespace engine
