/*
 * Creates one trigger box that covers the terrain's full width and length, with its height padded
 * below and above.
 */
#include "battlefield/terrain/battlefield_bounds.h"

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/terrain_data.h"

namespace battlefield {

engine::BoxCollider& BattlefieldBounds::Create(const engine::TerrainData& data) {
  engine::GameObject* object = engine::GameObject::Create("Bounds");
  const float height = BELOW + data.size.y + ABOVE;
  // Box positions are centres: for size.y 50 the height is 450 and the centre sits at 125,
  // spanning -100 to 350 relative to the terrain.
  object->transform().localPosition =
      data.position + engine::Vector3{data.size.x * 0.5f, height * 0.5f - BELOW, data.size.z * 0.5f};
  auto& volume = object->AddComponent<engine::BoxCollider>();
  volume.size = {data.size.x, height, data.size.z};
  volume.isTrigger = true;
  return volume;
}

}  // namespace battlefield
