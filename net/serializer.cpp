/*
 * Converts engine colours, vectors and quaternions to flat floats for records and back. Single
 * values go through At, which fills missing components with zero, while the array forms read only
 * whole groups and drop a remainder. Extra floats after a single value are ignored.
 */
#include "net/serializer.h"

namespace net {
namespace {

// Bounds check for short input: {1, 2} read as a Vector3 gives (1, 2, 0).
float At(std::span<const float> values, std::size_t index) { return index < values.size() ? values[index] : 0.0f; }

}  // namespace

std::array<float, 4> Serializer::SerializedColor(engine::Color color) { return {color.r, color.g, color.b, color.a}; }

engine::Color Serializer::DeserializedColor(std::span<const float> values) {
  return {At(values, 0), At(values, 1), At(values, 2), At(values, 3)};
}

std::array<float, 2> Serializer::SerializedVector2(engine::Vector2 vector) { return {vector.x, vector.y}; }

engine::Vector2 Serializer::DeserializedVector2(std::span<const float> values) {
  return {At(values, 0), At(values, 1)};
}

std::array<float, 3> Serializer::SerializedVector3(engine::Vector3 vector) { return {vector.x, vector.y, vector.z}; }

engine::Vector3 Serializer::DeserializedVector3(std::span<const float> values) {
  return {At(values, 0), At(values, 1), At(values, 2)};
}

std::array<float, 4> Serializer::SerializedQuaternion(engine::Quaternion rotation) {
  return {rotation.x, rotation.y, rotation.z, rotation.w};
}

// Expects w last, as SerializedQuaternion writes it; empty input gives four zeros, not the
// identity rotation.
engine::Quaternion Serializer::DeserializedQuaternion(std::span<const float> values) {
  return {At(values, 0), At(values, 1), At(values, 2), At(values, 3)};
}

std::vector<float> Serializer::SerializedVector3Array(std::span<const engine::Vector3> vectors) {
  std::vector<float> values;
  values.reserve(vectors.size() * 3);
  for (engine::Vector3 v : vectors) values.insert(values.end(), {v.x, v.y, v.z});
  return values;
}

std::vector<engine::Vector3> Serializer::DeserializedVector3Array(std::span<const float> values) {
  std::vector<engine::Vector3> vectors;
  vectors.reserve(values.size() / 3);
  // Seven floats give two vectors and the last is dropped. The bound adds to i because size() - 3
  // would wrap around for lists under three.
  for (std::size_t i = 0; i + 3 <= values.size(); i += 3) vectors.emplace_back(values[i], values[i + 1], values[i + 2]);
  return vectors;
}

std::vector<engine::Vector2> Serializer::DeserializedVector2Array(std::span<const float> values) {
  std::vector<engine::Vector2> vectors;
  vectors.reserve(values.size() / 2);
  // Same rule in pairs: five floats give two vectors.
  for (std::size_t i = 0; i + 2 <= values.size(); i += 2) vectors.emplace_back(values[i], values[i + 1]);
  return vectors;
}

}  // namespace net
