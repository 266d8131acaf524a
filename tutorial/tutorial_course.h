#pragma once
// The lesson's ground and where everything stands on it. The course runs along +x from the
// start: the gasoline crate, the first marker where the shooting lesson happens with the
// two barriers across the way and the bullseye beyond them, the third marker, a U-turn to
// the right to the fourth marker, and back along -x to the fifth, within range of the
// enemy. The ground is level along the course and rises into hills around it.
#include "engine/math.h"

namespace battlefield {
class BattlefieldTerrain;
}

namespace tutorial {

struct TutorialCourse {
  static constexpr float SIZE = 200;
  // Ground spots (x, z); heights come from the terrain.
  static constexpr engine::Vector2 START{60, 100};
  static constexpr engine::Vector2 GASOLINE{72, 100};
  static constexpr engine::Vector2 FIRST_BLOCK{84, 100};
  static constexpr engine::Vector2 SECOND_BLOCK{93, 100};
  static constexpr engine::Vector2 SECOND_BLOCK_2{97, 100};
  static constexpr engine::Vector2 BULLSEYE{118, 100};
  static constexpr engine::Vector2 THIRD_BLOCK{108, 100};
  static constexpr engine::Vector2 FOURTH_BLOCK{106, 84};
  static constexpr engine::Vector2 FIFTH_BLOCK{92, 84};
  static constexpr engine::Vector2 ENEMY{64, 79};

  // The landscape object with its collider and mesh, under its sky and sun.
  static battlefield::BattlefieldTerrain& BuildTerrain();
  // World height of the ground at (x, z), as built.
  static float GroundHeight(float x, float z);
  // The ground point under a spot.
  static engine::Vector3 OnGround(engine::Vector2 spot);
};

}  // namespace tutorial
