#pragma once
// The headless autopilot as a program: joins, plays the match and ends with its outcome.
#include "game/game_options.h"

namespace game {

class AutopilotRun {
 public:
  // Exit codes: 0 the match was played to its end, 1 the server could not be reached or
  // the link was cut off, 3 the server removed this player.
  static int Run(const GameOptions& options);
};

}  // namespace game
