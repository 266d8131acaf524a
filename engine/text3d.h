#pragma once
// Text anchored to a point in the world (a name over a tank, a damage number); the user
// interface draws it as a flat label at that point's screen position, on top of the scene.
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/registered.h"

namespace engine {

class Text3D : public Behaviour, public Registered<Text3D> {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  // Height of the letters, in screen points.
  float size = 24;
  // From the object's position, in world units.
  Vector3 offset;
  // A dark edge so the text reads against sky and ground alike.
  bool outline = true;

  Vector3 Anchor() const { return transform().Position() + offset; }
};

}  // namespace engine
