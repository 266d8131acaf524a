#pragma once
// The match sequencer as the battlefield's camera, HUD and touch controls read it every
// frame. The match sequencer (and the client's match mirror) derives from this; the
// battlefield cannot see the match library itself, which is built on top of it.
#include "engine/math.h"
#include "engine/registered.h"
#include "foundation/enums.h"

namespace battlefield {

class Projectile;
class Tank;

class BattleSequencer : public engine::Registered<BattleSequencer> {
 public:
  using GameState = foundation::Enums::GameState;

  virtual ~BattleSequencer() = default;

  virtual GameState CurrentGameState() const = 0;
  // The tank whose turn it is; null before the first turn or once it is gone.
  virtual Tank* CurrentTank() const = 0;
  // The round's tanks in turn order; an entry whose tank is gone reads null.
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

  // The sequencer of the battlefield: the latest one made, or null outside a match.
  static BattleSequencer* Current() { return All().empty() ? nullptr : All().back(); }
};

}  // namespace battlefield
