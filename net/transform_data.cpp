#include "net/transform_data.h"

#include "engine/game_object.h"
#include "net/serializer.h"

namespace net {
namespace {

std::array<float, 3> Triple(engine::Vector3 v) { return {v.x, v.y, v.z}; }

engine::Vector3 Vector(const std::array<float, 3>& values) { return {values[0], values[1], values[2]}; }

}  // namespace

TransformData::TransformData(const engine::GameObject& object) {
  const engine::Transform& transform = object.transform();
  bool local = transform.Parent() != nullptr;
  position = Triple(local ? transform.localPosition : transform.Position());
  rotation = Triple(local ? transform.LocalEulerAngles() : transform.EulerAngles());
  scale = Triple(transform.localScale);
}

void Serializer::UpdateTransform(engine::GameObject& object, const TransformData& data) {
  engine::Transform& transform = object.transform();
  transform.localPosition = Vector(data.position);
  transform.SetLocalEulerAngles(Vector(data.rotation));
  transform.localScale = Vector(data.scale);
}

}  // namespace net
