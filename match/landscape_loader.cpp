#include "match/landscape_loader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battlefield/projectiles/world.h"
#include "battlefield/terrain/battlefield_terrain.h"
#include "battlefield/terrain/prepared_map.h"
#include "battlefield/terrain/terrain_builder.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "match/game_queue.h"

namespace match {
namespace {

using battlefield::BattlefieldTerrain;

void AddSpawnRing(BattlefieldTerrain& terrain) {
  const engine::TerrainData& data = *terrain.Data();
  const engine::Vector3 middle = data.position + engine::Vector3{data.size.x * 0.5f, 0, data.size.z * 0.5f};
  const float radius = std::min(data.size.x, data.size.z) * LandscapeLoader::SPAWN_RING_SHARE;
  for (int i = 0; i < LandscapeLoader::MIN_SPAWNS; ++i) {
    float angle = engine::PI * 2 * static_cast<float>(i) / LandscapeLoader::MIN_SPAWNS;
    float x = middle.x + radius * std::sin(angle);
    float z = middle.z + radius * std::cos(angle);
    engine::GameObject* marker = engine::GameObject::Create(GameQueue::SPAWN_PREFIX + std::to_string(i + 1));
    marker->transform().SetParent(&terrain.transform());
    marker->transform().SetPosition({x, data.position.y + data.GetHeight(x, z), z});
  }
}

engine::BoxCollider& AddBounds(const BattlefieldTerrain& terrain) {
  const engine::TerrainData& data = *terrain.Data();
  engine::GameObject* bounds = engine::GameObject::Create("Bounds");
  const float height = LandscapeLoader::BOUNDS_BELOW + data.size.y + LandscapeLoader::BOUNDS_ABOVE;
  bounds->transform().localPosition =
      data.position + engine::Vector3{data.size.x * 0.5f, height * 0.5f - LandscapeLoader::BOUNDS_BELOW, data.size.z * 0.5f};
  auto& volume = bounds->AddComponent<engine::BoxCollider>();
  volume.size = {data.size.x, height, data.size.z};
  volume.isTrigger = true;
  return volume;
}

}  // namespace

BattlefieldTerrain* LandscapeLoader::Load(std::string_view mapPath, battlefield::World& world) {
  BattlefieldTerrain* terrain = nullptr;
  if (mapPath.empty()) {
    terrain = battlefield::TerrainBuilder::Generate();
    if (terrain) AddSpawnRing(*terrain);
  } else {
    terrain = battlefield::PreparedMap::Load(mapPath);
  }
  if (!terrain) {
    engine::Log::Error("Landscape " + std::string(mapPath) + " did not load");
    return nullptr;
  }
  if (int spawns = CountSpawns(*terrain); spawns < MIN_SPAWNS) {
    engine::Log::Error("Landscape " + std::string(mapPath) + " has " + std::to_string(spawns) + " spawn markers, " +
                       std::to_string(MIN_SPAWNS) + " needed");
    engine::Object::Destroy(&terrain->gameObject());
    return nullptr;
  }
  world.bounds = &AddBounds(*terrain);
  world.terrain = terrain;
  return terrain;
}

int LandscapeLoader::CountSpawns(const BattlefieldTerrain& terrain) {
  int count = 0;
  for (const engine::Transform* child : terrain.transform().Children())
    if (child->gameObject().name.starts_with(GameQueue::SPAWN_PREFIX)) ++count;
  return count;
}

}  // namespace match
