#pragma once
// Who drives a tank during its owner's turn: the sequencer is given one way to attach a
// driver for human players and one for computer players, and gives every tank it spawns
// the one its player needs.
#include <functional>

namespace battlefield {
class BattleSequencer;
class Tank;
}  // namespace battlefield

namespace match {

struct TurnControllers {
  // Adds the controller to the tank's object; `invertY` negates vertical aiming input;
  // `sequencer` hands out the turns.
  using Attach =
      std::function<void(battlefield::Tank& tank, bool invertY, const battlefield::BattleSequencer& sequencer)>;

  Attach human;
  Attach computer;

  // The tank controller for humans, the CPU opponent for computer players.
  static TurnControllers Standard();
  // Drivers that attach nothing: the tanks stand still until their turns time out.
  static TurnControllers None();

  // False (logged as an error) when there is no way to attach the driver the player needs:
  // the sequencer was built without its drivers.
  bool Give(battlefield::Tank& tank, bool humanPlayer, bool invertY, const battlefield::BattleSequencer& sequencer) const;
};

}  // namespace match
