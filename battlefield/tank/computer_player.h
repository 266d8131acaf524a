#pragma once
// The computer player as its tank sees it: the CPU opponent sits on the tank as this
// behaviour, learns from its shells through the shot tracker, and starts each turn afresh.
#include "battlefield/projectiles/cpu_shot_tracker.h"

namespace battlefield {

class ComputerPlayer : public CPUShotTracker {
 public:
  // The phase within the current turn; the tank resets it to 0 when its turn ends.
  virtual void SetStep(int step) = 0;
};

}  // namespace battlefield
