#pragma once
// Whose turn it is, as the on-screen controls see it. The match sequencer (and its mirror on
// a networked client) implements this; the controls look it up in the scene, and without
// one they act on a tank they were given directly.
namespace battlefield {

class Tank;

class TurnSource {
 public:
  virtual ~TurnSource() = default;
  // The tank whose turn it is or was last; null before the first turn.
  virtual Tank* CurrentTank() const = 0;
  // The round is being played.
  virtual bool OnGoingGame() const = 0;

  // The first one in the scene, or null.
  static TurnSource* Find();
  // The current tank of the scene's turn source, or `fallback` when there is none.
  static Tank* CurrentTankOr(Tank* fallback);
};

}  // namespace battlefield
