#pragma once
// The match sequencer as the battlefield's camera and HUD read it every frame: the turn
// source the controls use, plus the state of the round. The match sequencer (and the
// client's match mirror) implements this; the battlefield cannot see the match library,
// which is built on top of it.
#include "battlefield/controls/turn_source.h"
#include "engine/math.h"
#include "foundation/enums.h"

namespace battlefield {

class Projectile;

class BattleSequencer : public TurnSource {
 public:
  using GameState = foundation::Enums::GameState;

  virtual GameState CurrentGameState() const = 0;
  // The round's tanks in turn order; an entry whose tank is gone, or an index out of
  // range, reads null.
  virtual int TankCount() const = 0;
  virtual Tank* TankAt(int index) const = 0;
  // The projectile being followed, if any.
  virtual Projectile* ActiveProjectile() const = 0;
  // Seconds left of the current turn, and a whole turn's length.
  virtual float TimeLeft() const = 0;
  virtual float MaxTime() const = 0;
  // The round's wind, whether or not the rules let it act.
  virtual engine::Vector3 Wind() const = 0;
  // The landscape number of the round.
  virtual int LoadedMap() const = 0;
  // The tanks not destroyed, as the sequencer last counted them.
  virtual int TanksAlive() const = 0;

  // The first one in the scene, or null outside a match.
  static BattleSequencer* Find();
};

}  // namespace battlefield
