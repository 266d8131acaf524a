#pragma once
// The drawn surface of a terrain: one vertex per height sample, at index row × resolution
// + column, in the terrain object's local space, coloured by the layer weights (red, green,
// blue = layers 0, 1, 2) for the terrain shader, blended over a few cells and summing to 1.
#include <memory>

#include "engine/mesh.h"
#include "engine/terrain_data.h"

namespace battlefield {

class TerrainMesh {
 public:
  // Vertices each way a layer border is blended over, on each pass of the blend.
  static constexpr int BLEND_RADIUS = 2;

  static std::shared_ptr<engine::Mesh> Build(const engine::TerrainData& terrain);
  // Positions and normals of the vertices a height change reaches (the region and the
  // ring around it, whose normals lean on it), marked for re-upload row by row.
  static void Refresh(engine::Mesh& mesh, const engine::TerrainData& terrain, const engine::TerrainRegion& region);
  // Vertex colours from the alphamap's first three layers. Craters leave the colours alone,
  // so this runs only when the weights change.
  static void Paint(engine::Mesh& mesh, const engine::TerrainData& terrain);
};

}  // namespace battlefield
