#pragma once
// A countdown label: "Time left" and the seconds remaining, refreshed every frame. The
// panel that owns the label draws textHolder.
#include <string>

#include "engine/behaviour.h"

namespace foundation {

class TimerUpdate : public engine::Behaviour {
 public:
  std::string textHolder;
  // Engine time at which the countdown ends; 0 or less: no countdown.
  double time = 0;

  double MyTime() const { return time; }
  // Starts a countdown of `seconds` from now.
  void SetMyTime(double seconds);

  void Update(float deltaTime) override;
};

}  // namespace foundation
