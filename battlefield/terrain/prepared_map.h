#pragma once
// The prepared landscapes, shipped as data so that every machine of a networked match
// stands on the very same heights: "Maps/Hills" is assets/Maps/Hills.json, describing the
// map, with its heights in assets/Maps/Hills.r16 (16-bit little-endian samples, row-major,
// 0 = the base, 65535 = full height).
//
// The description: {"name": "Hills", "resolution": 513, "size": [x, y, z],
//   "layers": [three TerrainLayers paths], "thresholds": [L0, L1, L2],
//   "spawns": [[x, z], ...], "skyColors": [...], "sunDirection": [...]} (see LandscapeScenery).
// The weight map is painted from the heights when loading.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace battlefield {

class BattlefieldTerrain;

class PreparedMap {
 public:
  // By map index; their names are the translation keys "Maps.Hills" and so on.
  static constexpr std::array<std::string_view, 4> PATHS = {"Maps/Hills", "Maps/Winter", "Maps/Desert",
                                                            "Maps/Asteroid"};
  // A match admits 8 players and draws each spawn marker once.
  static constexpr int MIN_SPAWNS = 8;

  // The landscape object with collider, mesh and children "Spawn1", "Spawn2", ... at the
  // ground; null (logged) when the map is missing or broken.
  static BattlefieldTerrain* Load(std::string_view path);

  static std::vector<std::uint8_t> EncodeHeights(const std::vector<float>& heights);
  // Empty (logged) unless the bytes hold exactly resolution² samples.
  static std::optional<std::vector<float>> DecodeHeights(const std::vector<std::uint8_t>& bytes, int resolution);
};

}  // namespace battlefield
