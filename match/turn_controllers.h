#pragma once
// Who drives a tank during its owner's turn. The human tank controller and the CPU opponent
// install themselves here; the sequencer gives every tank it spawns the one its player
// needs. A tank without a controller stands still until its turn times out.
#include <functional>

namespace battlefield {
class BattleSequencer;
class Tank;
}

namespace match {

class TurnControllers {
 public:
  // Adds the controller to the tank's object; `invertY` negates vertical aiming input;
  // `sequencer` hands out the turns.
  using Attach =
      std::function<void(battlefield::Tank& tank, bool invertY, const battlefield::BattleSequencer& sequencer)>;

  static inline Attach human;
  static inline Attach computer;

  TurnControllers() = delete;

  static void Give(battlefield::Tank& tank, bool humanPlayer, bool invertY,
                   const battlefield::BattleSequencer& sequencer);
};

}  // namespace match
