#pragma once
// The volume around a battlefield whose exit ends stray shells and tanks that fall off the
// world: the object "Bounds", a trigger box over the terrain reaching well below and above
// its height range.
namespace engine {
class BoxCollider;
class TerrainData;
}  // namespace engine

namespace battlefield {

struct BattlefieldBounds {
  static constexpr float BELOW = 100;
  static constexpr float ABOVE = 300;

  static engine::BoxCollider& Create(const engine::TerrainData& data);
};

}  // namespace battlefield
