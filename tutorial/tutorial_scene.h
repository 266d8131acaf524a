#pragma once
// Scene 4, the guided tutorial: the lesson's ground under its sky, the player's tank and a
// passive enemy, the gasoline crate, the markers the tank drives into, the barriers across
// the way, the bullseye, the camera, touch controls and HUD of a battle, and the lesson
// that runs it all.
#include <optional>

#include "tutorial/run_tutorial.h"

namespace tutorial {

class TutorialScene {
 public:
  static constexpr const char* PLAYER_TANK = "Tanks/Basic Tank";
  static constexpr const char* ENEMY_TANK = "Tanks/T34";
  // The enemy falls to one good shot.
  static constexpr int ENEMY_HEALTH = 20;

  // Where the next tutorial scene begins its lesson (for looking at one step), used up by
  // that scene; none: at the start.
  static inline std::optional<RunTutorial::Step> startStep;

  TutorialScene() = delete;

  // Once at start-up, before the first scene loads: makes this scene 4.
  static void Install();
  static RunTutorial& Build();
};

}  // namespace tutorial
