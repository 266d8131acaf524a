#pragma once
// The look of one ground layer, from a resource such as "TerrainLayers/Grass": the colour
// the terrain shader blends by the layer's weight and how fine its detail noise is.
#include <optional>
#include <string>
#include <string_view>

#include "engine/math.h"

namespace battlefield {

struct TerrainLayer {
  std::string path;
  engine::Color color{0.5f, 0.5f, 0.5f, 1};
  // Detail noise cycles per metre.
  float noiseScale = 0.35f;

  bool operator==(const TerrainLayer&) const = default;

  // Empty when the resource does not load; a missing field keeps its default. Both logged.
  static std::optional<TerrainLayer> Load(std::string_view path);
};

}  // namespace battlefield
