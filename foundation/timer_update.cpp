/*
 * Stores the end of the countdown as an engine time and rebuilds the label from the difference
 * every frame, stopping at zero once it has passed.
 */
#include "foundation/timer_update.h"

#include <algorithm>

#include "engine/time.h"
#include "foundation/translator.h"
#include "foundation/utility.h"

namespace foundation {

void TimerUpdate::SetMyTime(double seconds) { time = engine::Time::time + seconds; }

void TimerUpdate::Update(float) {
  if (time <= 0) return;
  double left = std::max(0.0, time - engine::Time::time);
  textHolder = Translator::Text("Phrases.TimeLeft") + "\n" + Utility::RoundNumber(static_cast<float>(left));
}

}  // namespace foundation
