#pragma once
// Puts a round's landscape into the battlefield scene: a prepared map by resource path, or a
// generated one for an empty path, each with its "Spawn" markers and the "Bounds" volume
// whose exit destroys tanks and starts the watch on stray projectiles.
#include <string_view>

namespace battlefield {
class BattlefieldTerrain;
struct World;
}  // namespace battlefield

namespace match {

class LandscapeLoader {
 public:
  // As many players as a match admits, each on a marker of its own.
  static constexpr int MIN_SPAWNS = 8;
  // Generated landscapes get their markers on a ring this share of the width from the middle.
  static constexpr float SPAWN_RING_SHARE = 0.35f;
  static constexpr float BOUNDS_BELOW = 100;
  static constexpr float BOUNDS_ABOVE = 300;
  // The narrowest landscape, in metres, that still takes a tank.
  static constexpr float MIN_EXTENT = 10;

  LandscapeLoader() = delete;

  // Null (logged) when the map does not load, has no area, or has fewer than MIN_SPAWNS
  // markers over its ground (markers off it are dropped, with a warning); nothing is left in
  // the scene then. Otherwise the landscape and its volume become `world`'s.
  static battlefield::BattlefieldTerrain* Load(std::string_view mapPath, battlefield::World& world);
  static int CountSpawns(const battlefield::BattlefieldTerrain& terrain);
};

}  // namespace match
