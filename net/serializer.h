#pragma once
// Conversions between the engine's value types and the plain float arrays records hold.
// Single decoders read only the leading components they need; components missing from a
// short array read as 0.
#include <array>
#include <span>
#include <vector>

#include "engine/math.h"
#include "net/transform_data.h"

namespace net {

class Serializer {
 public:
  Serializer() = delete;

  static std::array<float, 4> SerializedColor(engine::Color color);
  static engine::Color DeserializedColor(std::span<const float> values);
  static std::array<float, 2> SerializedVector2(engine::Vector2 vector);
  static engine::Vector2 DeserializedVector2(std::span<const float> values);
  static std::array<float, 3> SerializedVector3(engine::Vector3 vector);
  static engine::Vector3 DeserializedVector3(std::span<const float> values);
  static std::array<float, 4> SerializedQuaternion(engine::Quaternion rotation);
  static engine::Quaternion DeserializedQuaternion(std::span<const float> values);
  // Three floats per vector, one vector after the other.
  static std::vector<float> SerializedVector3Array(std::span<const engine::Vector3> vectors);
  // One vector per whole group of three (or two) floats.
  static std::vector<engine::Vector3> DeserializedVector3Array(std::span<const float> values);
  static std::vector<engine::Vector2> DeserializedVector2Array(std::span<const float> values);

  // Sets the object's local position, local Euler angles and local scale.
  static void UpdateTransform(engine::GameObject& object, const TransformData& data);
};

}  // namespace net
