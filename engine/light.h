#pragma once
// The sun: a directional light shining along its object's forward axis, and the ambient
// light that fills the shadowed sides.
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/registered.h"

namespace engine {

class Light : public Behaviour, public Registered<Light> {
 public:
  Color color{1.0f, 0.96f, 0.88f, 1};
  float intensity = 1.0f;
  Color ambient{0.42f, 0.47f, 0.56f, 1};

  // The first active and enabled light; null when none.
  static Light* Sun() {
    for (Light* light : All())
      if (light->IsActiveAndEnabled() && !light->IsDestroying()) return light;
    return nullptr;
  }
  // Where the light travels to.
  Vector3 Direction() const { return transform().Forward(); }
};

}  // namespace engine

namespace engine {

// Light glowing from its object's position, falling off to nothing at `range` (a flash of
// fire). The renderer lights with the brightest few; only lit meshes and terrain take it.
class PointLight : public Behaviour, public Registered<PointLight> {
 public:
  static constexpr int MAX_DRAWN = 4;

  Color color{1, 0.7f, 0.4f, 1};
  float intensity = 1;
  float range = 10;
};

}  // namespace engine
