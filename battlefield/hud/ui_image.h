#pragma once
// A picture of the user interface as simulation code sees it: its tint, which of its
// pictures shows, and an offset from where it was laid out. Views draw it; the small visual
// behaviours (blinking, bouncing, frame animation) change it.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/registered.h"

namespace battlefield {

class UiImage : public engine::Behaviour, public engine::Registered<UiImage> {
 public:
  engine::Color color{1, 1, 1, 1};
  // Resource names of the pictures it can show, and the one shown.
  std::vector<std::string> sprites;
  int sprite = 0;
  // Screen points, y up.
  engine::Vector2 offset;
};

}  // namespace battlefield
