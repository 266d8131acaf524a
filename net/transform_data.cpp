/*
 * Copies an object's pose into plain float arrays and writes such a pose back onto an object,
 * going through Serializer's vector conversions both ways.
 */
#include "net/transform_data.h"

#include "engine/game_object.h"
#include "net/serializer.h"

namespace net {

TransformData::TransformData(const engine::GameObject& object) {
  const engine::Transform& transform = object.transform();
  // Without a parent the world and local poses coincide, so whichever branch is taken, the values
  // suit UpdateTransform, which writes local ones.
  bool local = transform.Parent() != nullptr;
  position = Serializer::SerializedVector3(local ? transform.localPosition : transform.Position());
  rotation = Serializer::SerializedVector3(local ? transform.LocalEulerAngles() : transform.EulerAngles());
  scale = Serializer::SerializedVector3(transform.localScale);
}

void Serializer::UpdateTransform(engine::GameObject& object, const TransformData& data) {
  engine::Transform& transform = object.transform();
  transform.localPosition = Serializer::DeserializedVector3(data.position);
  transform.SetLocalEulerAngles(Serializer::DeserializedVector3(data.rotation));
  transform.localScale = Serializer::DeserializedVector3(data.scale);
}

}  // namespace net
