#pragma once
// An object's pose as plain floats: position, Euler angles (degrees) and scale. Never
// sent; Serializer::UpdateTransform puts it back on an object.
#include <array>

namespace engine {
class GameObject;
}

namespace net {

struct TransformData {
  TransformData() = default;
  // Local pose under a parent, world pose otherwise; the scale is always the local one.
  explicit TransformData(const engine::GameObject& object);

  std::array<float, 3> position{};
  std::array<float, 3> rotation{};
  std::array<float, 3> scale{1, 1, 1};
};

}  // namespace net
