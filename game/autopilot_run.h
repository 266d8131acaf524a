#pragma once
// The autopilot as a program: joins, plays the match and ends with its outcome; headless,
// or in a window to watch.
#include <functional>

#include "game/game_options.h"

namespace game {

class AutopilotRun {
 public:
  // A window to watch the match in.
  struct Display {
    // The views, once the scenes are known.
    std::function<void()> install;
    // Draws frame `frame` (from 1); false to stop watching.
    std::function<bool(int frame)> frame;
  };

  // Exit codes: 0 the match was played to its end (or watched as long as asked), 1 the
  // server could not be reached or the link was cut off, 3 the server removed this player.
  static int Run(const GameOptions& options, const Display* display = nullptr);
};

}  // namespace game
