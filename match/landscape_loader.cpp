/*
 * Turns a map path into a landscape that a round can be played on, or into null. Load generates or
 * reads the terrain, rejects one without usable ground, drops the spawn markers beyond its edge
 * and counts the rest. Only a landscape that passes all of this is entered in the world, together
 * with a box marking the limits of play; a rejected one is destroyed and the world is left as it
 * was. Spawn markers are children of the terrain known by their name's prefix alone, which ties
 * the steps together.
 */
#include "match/landscape_loader.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

// Places just as many markers as Load demands, evenly on a circle. The radius is a share of the
// shorter side, so that a long, narrow landscape holds the ring as well.
void AddSpawnRing(BattlefieldTerrain& terrain) {
  const engine::TerrainData& data = *terrain.Data();
  const engine::Vector3 middle = data.position + engine::Vector3{data.size.x * 0.5f, 0, data.size.z * 0.5f};
  const float radius = std::min(data.size.x, data.size.z) * LandscapeLoader::SPAWN_RING_SHARE;
  for (int i = 0; i < LandscapeLoader::MIN_SPAWNS; ++i) {
    // Marker 0 lies at angle 0, straight along +z from the middle; one halfway through the count
    // would be at PI, on the opposite side.
    float angle = engine::PI * 2 * static_cast<float>(i) / LandscapeLoader::MIN_SPAWNS;
    float x = middle.x + radius * std::sin(angle);
    float z = middle.z + radius * std::cos(angle);
    // The prefix is what CountSpawns looks for; a marker named otherwise would not count.
    engine::GameObject* marker = engine::GameObject::Create(GameQueue::SPAWN_PREFIX + std::to_string(i + 1));
    marker->transform().SetParent(&terrain.transform());
    // GetHeight is measured from the landscape's base, so the base's own height is added.
    marker->transform().SetPosition({x, data.position.y + data.GetHeight(x, z), z});
  }
}

// A landscape with no area (or a size that is no number) has nothing for a tank to land on.
bool HasArea(const engine::TerrainData& data) {
  auto usable = [](float extent) { return std::isfinite(extent) && extent >= LandscapeLoader::MIN_EXTENT; };
  // A height of 0 is allowed: flat ground still carries a tank.
  return usable(data.size.x) && usable(data.size.z) && std::isfinite(data.size.y) && data.size.y >= 0;
}

// Markers beyond the landscape's edge would drop their tanks into the void: they go.
void RemoveSpawnsOffTheLandscape(BattlefieldTerrain& terrain, std::string_view mapPath) {
  const engine::TerrainData& data = *terrain.Data();
  // A copy, because SetParent below changes the terrain's list of children during the loop.
  const std::vector<engine::Transform*> children = terrain.transform().Children();
  for (engine::Transform* child : children) {
    if (!child->gameObject().name.starts_with(GameQueue::SPAWN_PREFIX)) continue;
    const engine::Vector3 at = child->Position();
    // The edges themselves count as inside: with a start of 0 and a size of 200, a marker at 200
    // stays and one at 200.5 goes. Height is not looked at.
    bool over = at.x >= data.position.x && at.x <= data.position.x + data.size.x && at.z >= data.position.z &&
                at.z <= data.position.z + data.size.z;
    if (over) continue;
    engine::Log::Warning("Landscape " + std::string(mapPath) + ": " + child->gameObject().name +
                         " lies off the landscape and is not used");
    // Detached first, so that the count that follows in Load misses it even if the object is not
    // yet gone.
    child->SetParent(nullptr);
    engine::Object::Destroy(&child->gameObject());
  }
}

// The box covers the landscape's area and reaches beyond it below and above. GameQueue refuses a
// client's reported pose outside its world's bounds, so the room above limits how high a tank may
// be reported.
engine::BoxCollider& AddBounds(const BattlefieldTerrain& terrain) {
  const engine::TerrainData& data = *terrain.Data();
  engine::GameObject* bounds = engine::GameObject::Create("Bounds");
  const float height = LandscapeLoader::BOUNDS_BELOW + data.size.y + LandscapeLoader::BOUNDS_ABOVE;
  // With 10 below, a landscape 50 high and 100 above, the height is 160 and the centre lies at 80
  // - 10 = 70, so the box spans -10 to 150 from the base.
  bounds->transform().localPosition =
      data.position + engine::Vector3{data.size.x * 0.5f, height * 0.5f - LandscapeLoader::BOUNDS_BELOW, data.size.z * 0.5f};
  auto& volume = bounds->AddComponent<engine::BoxCollider>();
  volume.size = {data.size.x, height, data.size.z};
  volume.isTrigger = true;
  return volume;
}

}  // namespace

// An empty path asks for a generated landscape, any other for a prepared one. The caller has to
// handle null, which stands for every kind of failure.
BattlefieldTerrain* LandscapeLoader::Load(std::string_view mapPath, battlefield::World& world) {
  BattlefieldTerrain* terrain = nullptr;
  if (mapPath.empty()) {
    terrain = battlefield::TerrainBuilder::Generate();
    // Only generated ground gets the ring; a prepared map has to bring its own markers.
    if (terrain) AddSpawnRing(*terrain);
  } else {
    terrain = battlefield::PreparedMap::Load(mapPath);
  }
  if (!terrain) {
    engine::Log::Error("Landscape " + std::string(mapPath) + " did not load");
    return nullptr;
  }
  // Comes before the markers are checked: against a size that is no number every comparison fails,
  // and all of them would be removed as lying off the landscape.
  if (!HasArea(*terrain->Data())) {
    const engine::Vector3 size = terrain->Data()->size;
    engine::Log::Error("Landscape " + std::string(mapPath) + " has no ground to stand on: size " +
                       std::to_string(size.x) + " x " + std::to_string(size.z));
    engine::Object::Destroy(&terrain->gameObject());
    return nullptr;
  }
  RemoveSpawnsOffTheLandscape(*terrain, mapPath);
  // Counted after the removal, so that only markers over the ground help to reach the minimum.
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
