/*
 * Reads one ground layer's look from a resource, or gives an empty result when the resource does
 * not load.
 */
#include "battlefield/terrain/terrain_layer.h"

#include "engine/resources.h"
#include "engine/settings.h"

namespace battlefield {

std::optional<TerrainLayer> TerrainLayer::Load(std::string_view path) {
  const engine::Template* resource = engine::Resources::Load(path);
  if (!resource) return std::nullopt;
  engine::Settings settings(resource->data, path);
  TerrainLayer layer;
  layer.path = std::string(path);
  // The struct's own defaults are passed as fallbacks, so they are written down in one place.
  layer.color = settings.Require("color", layer.color);
  layer.noiseScale = settings.Require("noiseScale", layer.noiseScale);
  return layer;
}

}  // namespace battlefield
