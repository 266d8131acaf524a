/*
 * Picks the function that attaches a driver to a tank, human or computer, and calls it, reporting
 * a missing one to the caller.
 */
#include "match/turn_controllers.h"

#include "battlefield/tank/tank.h"
#include "engine/log.h"

namespace match {

TurnControllers TurnControllers::None() {
  // Callable functions that do nothing, not empty ones, so Give passes its check and returns true.
  auto nothing = [](battlefield::Tank&, bool, const battlefield::BattleSequencer&) {};
  return {nothing, nothing};
}

bool TurnControllers::Give(battlefield::Tank& tank, bool humanPlayer, bool invertY,
                           const battlefield::BattleSequencer& sequencer) const {
  const Attach& attach = humanPlayer ? human : computer;
  if (!attach) {
    engine::Log::Error(std::string("No ") + (humanPlayer ? "human" : "computer") + " controller for tank " +
                       tank.gameObject().name);
    return false;
  }
  attach(tank, invertY, sequencer);
  return true;
}

}  // namespace match
