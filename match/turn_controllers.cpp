#include "match/turn_controllers.h"

#include "battlefield/tank/tank.h"
#include "engine/log.h"

namespace match {

void TurnControllers::Give(battlefield::Tank& tank, bool humanPlayer, bool invertY,
                           const battlefield::BattleSequencer& sequencer) {
  const Attach& attach = humanPlayer ? human : computer;
  if (!attach) {
    engine::Log::Warning(std::string("No ") + (humanPlayer ? "human" : "computer") + " controller for tank " +
                         tank.gameObject().name);
    return;
  }
  attach(tank, invertY, sequencer);
}

}  // namespace match
