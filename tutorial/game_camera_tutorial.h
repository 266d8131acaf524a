#pragma once
// The tutorial's camera: the game camera of a player's turn, following the tank the scene
// gives it instead of a sequencer's, which the lesson can also point at a place for a
// moment. It counts how far the player has turned the view, for the lesson's first step.
#include "battlefield/camera/game_camera.h"
#include "engine/object.h"

namespace tutorial {

class GameCameraTutorial : public battlefield::GameCamera {
 public:
  engine::Handle<battlefield::Tank> tank;

  // The whole rig, with this camera on its pivot.
  static GameCameraTutorial& CreateRig();

  // Degrees of pitch and yaw the player has turned the view so far, either way; zooming
  // does not count.
  float TotalMove() const { return totalMove_; }

  // The view turns towards `position` and stops following the tank until unlocked.
  void LockPosition(engine::Vector3 position);
  // Back on the tank, with the view the tank last had.
  void UnlockPosition();

  void Update(float deltaTime) override;
  void FixedUpdate(float deltaTime) override;

 private:
  float totalMove_ = 0;
};

}  // namespace tutorial
