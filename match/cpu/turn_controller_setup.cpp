/*
 * Fills the two static driver slots of TurnControllers, so that a human's tank gets a controller
 * component and a computer's tank gets a CPU component on its game object.
 */
#include "match/cpu/turn_controller_setup.h"

#include "battlefield/controls/tank_controller.h"
#include "battlefield/tank/tank.h"
#include "engine/game_object.h"
#include "match/cpu/cpu_controller.h"
#include "match/turn_controllers.h"

namespace match {

void InstallTurnControllers() {
  TurnControllers::human = [](battlefield::Tank& tank, bool invertY, const battlefield::BattleSequencer&) {
    tank.gameObject().AddComponent<battlefield::TankController>().invertY = invertY;
  };
  // Unlike the human driver, the CPU component also receives the sequencer.
  TurnControllers::computer = [](battlefield::Tank& tank, bool invertY,
                                 const battlefield::BattleSequencer& sequencer) {
    auto& cpu = tank.gameObject().AddComponent<CPUController>();
    cpu.invertY = invertY;
    cpu.SetSequencer(sequencer);
  };
}

}  // namespace match
