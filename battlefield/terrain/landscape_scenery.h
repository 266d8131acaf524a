#pragma once
// The sky and the sun a landscape is shown under. A prepared map's description may carry
// them as "skyColors" (zenith, horizon, below the horizon) and "sunDirection" (the sun's
// Euler angles in degrees); the defaults suit the generated hills.
#include <array>

#include "engine/math.h"

namespace engine {
class Light;
class MeshRenderer;
class Settings;
}  // namespace engine

namespace battlefield {

struct LandscapeScenery {
  std::array<engine::Color, 3> skyColors{engine::Color{0.24f, 0.45f, 0.78f, 1}, engine::Color{0.72f, 0.83f, 0.93f, 1},
                                         engine::Color{0.45f, 0.47f, 0.5f, 1}};
  engine::Vector3 sunDirection{50, 330, 0};

  // Missing fields keep the defaults.
  static LandscapeScenery FromSettings(const engine::Settings& settings);

  // The backdrop "Sky" drawn behind everything.
  engine::MeshRenderer* CreateSky() const;
  // The light "Sun", shining along its forward axis.
  engine::Light* CreateSun() const;
};

}  // namespace battlefield
