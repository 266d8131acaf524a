#pragma once
// Shapes the tank models are built from beyond the engine's boxes and cylinders: boxes with
// sloped sides (hulls, turrets, casemates) and the rounded loop of a track.
#include <memory>

#include "engine/math.h"
#include "engine/mesh.h"

namespace battlefield {

class TankShapes {
 public:
  TankShapes() = delete;

  // A box of `bottom` size whose top face is `top` (width, length) and sits `shift` along
  // z; every face flat-shaded. Centred on the origin between its bottom and top.
  static std::shared_ptr<engine::Mesh> TaperedBox(engine::Vector3 bottom, engine::Vector2 top, float shift = 0);
  // A track belt along z: `width` across, `height` tall, `length` long with half-round ends.
  static std::shared_ptr<engine::Mesh> TrackLoop(float width, float height, float length);
};

}  // namespace battlefield
