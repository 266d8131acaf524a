/*
 * Reads the system clock, cut to whole seconds; it can jump when the machine's time is set.
 */
#include "services/account/clock.h"

#include <chrono>

namespace account {

Clock SystemClock() {
  return [] {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
}

}  // namespace account
