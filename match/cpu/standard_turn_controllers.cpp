// The standard drivers of the tanks: the tank controller for humans, the CPU opponent for
// computer players.
#include "battlefield/controls/tank_controller.h"
#include "battlefield/tank/tank.h"
#include "engine/game_object.h"
#include "match/cpu/cpu_controller.h"
#include "match/turn_controllers.h"

namespace match {

TurnControllers TurnControllers::Standard() {
  return {[](battlefield::Tank& tank, bool invertY, const battlefield::BattleSequencer&) {
            tank.gameObject().AddComponent<battlefield::TankController>().invertY = invertY;
          },
          [](battlefield::Tank& tank, bool invertY, const battlefield::BattleSequencer& sequencer) {
            auto& cpu = tank.gameObject().AddComponent<CPUController>();
            cpu.invertY = invertY;
            cpu.SetSequencer(sequencer);
          }};
}

}  // namespace match
