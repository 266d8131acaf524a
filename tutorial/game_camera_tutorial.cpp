/*
 * Splits the camera's work in two: Update reads the player's turning and sums it, while
 * FixedUpdate moves the view, a locked position taking precedence over the tank.
 */
#include "tutorial/game_camera_tutorial.h"

#include <cmath>

#include "battlefield/tank/tank.h"
#include "engine/game_object.h"

namespace tutorial {

GameCameraTutorial& GameCameraTutorial::CreateRig() {
  return battlefield::GameCamera::CreateRigObjects().AddComponent<GameCameraTutorial>();
}

void GameCameraTutorial::LockPosition(engine::Vector3 position) {
  lockPosition = true;
  lockedPosition = position;
}

void GameCameraTutorial::UnlockPosition() {
  lockPosition = false;
  lockedPosition = engine::Vector3::Zero();
  firstFrame = true;
}

void GameCameraTutorial::Update(float /*deltaTime*/) {
  ReadTurnInput(tank.Get());
  // Absolute amounts, so 3 one way and 3 back count as 6 instead of cancelling out.
  totalMove_ += std::fabs(xz) + std::fabs(y);
}

void GameCameraTutorial::FixedUpdate(float /*deltaTime*/) {
  if (!mainCamera) return;
  if (lockPosition) {
    TurnViewTowards(lockedPosition);
    return;
  }
  PlayerTurn(tank.Get());
}

}  // namespace tutorial
