#include "battlefield/terrain/terrain_mesh.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace battlefield {

namespace {

// Rows and columns of vertices [first, end), clipped to the grid.
struct VertexBlock {
  int firstColumn, endColumn, firstRow, endRow;
};

void Shape(engine::Mesh& mesh, const engine::TerrainData& terrain, VertexBlock block) {
  const int resolution = terrain.HeightmapResolution();
  const std::vector<float>& heights = terrain.Heights();
  const engine::Vector3 spacing = terrain.SampleSpacing();
  const float height = terrain.size.y;
  auto at = [&](int column, int row) {
    column = std::clamp(column, 0, resolution - 1);
    row = std::clamp(row, 0, resolution - 1);
    return heights[static_cast<std::size_t>(row) * resolution + column] * height;
  };
  for (int row = block.firstRow; row < block.endRow; ++row)
    for (int column = block.firstColumn; column < block.endColumn; ++column) {
      const std::size_t index = static_cast<std::size_t>(row) * resolution + column;
      mesh.vertices[index] = {column * spacing.x, heights[index] * height, row * spacing.z};
      // Central differences; at the edges the clamped neighbour makes them one-sided.
      const float slopeX = (at(column + 1, row) - at(column - 1, row)) / (2 * spacing.x);
      const float slopeZ = (at(column, row + 1) - at(column, row - 1)) / (2 * spacing.z);
      mesh.normals[index] = engine::Vector3{-slopeX, 1, -slopeZ}.Normalized();
    }
}

}  // namespace

std::shared_ptr<engine::Mesh> TerrainMesh::Build(const engine::TerrainData& terrain) {
  auto mesh = std::make_shared<engine::Mesh>();
  const int resolution = terrain.HeightmapResolution();
  const std::size_t count = static_cast<std::size_t>(resolution) * resolution;
  mesh->vertices.resize(count);
  mesh->normals.resize(count);
  mesh->colors.assign(count, engine::Color{1, 0, 0, 1});
  mesh->uv.resize(count);
  for (int row = 0; row < resolution; ++row)
    for (int column = 0; column < resolution; ++column)
      mesh->uv[static_cast<std::size_t>(row) * resolution + column] = {
          static_cast<float>(column) / (resolution - 1), static_cast<float>(row) / (resolution - 1)};
  // Clockwise seen from above, in the engine's left-handed space with z forward.
  mesh->triangles.reserve(static_cast<std::size_t>(resolution - 1) * (resolution - 1) * 6);
  for (int row = 0; row + 1 < resolution; ++row)
    for (int column = 0; column + 1 < resolution; ++column) {
      const auto corner = static_cast<std::uint32_t>(row * resolution + column);
      const auto right = corner + 1, up = corner + resolution, upRight = up + 1;
      mesh->triangles.insert(mesh->triangles.end(), {corner, up, upRight, corner, upRight, right});
    }
  Shape(*mesh, terrain, {0, resolution, 0, resolution});
  Paint(*mesh, terrain);
  // Heights stay within 0..1 of the size, so craters never carry the surface out of this.
  mesh->bounds = engine::Bounds::FromMinMax(engine::Vector3::Zero(), terrain.size);
  mesh->MarkAllChanged();
  return mesh;
}

void TerrainMesh::Refresh(engine::Mesh& mesh, const engine::TerrainData& terrain,
                          const engine::TerrainRegion& region) {
  const int resolution = terrain.HeightmapResolution();
  if (mesh.VertexCount() != resolution * resolution) return;
  const VertexBlock block{std::max(region.x - 1, 0), std::min(region.x + region.width + 1, resolution),
                          std::max(region.z - 1, 0), std::min(region.z + region.length + 1, resolution)};
  if (block.firstColumn >= block.endColumn || block.firstRow >= block.endRow) return;
  Shape(mesh, terrain, block);
  for (int row = block.firstRow; row < block.endRow; ++row)
    mesh.MarkChanged(row * resolution + block.firstColumn, block.endColumn - block.firstColumn);
}

void TerrainMesh::Paint(engine::Mesh& mesh, const engine::TerrainData& terrain) {
  const int resolution = terrain.HeightmapResolution();
  const int cells = terrain.AlphamapResolution(), layers = terrain.AlphamapLayers();
  if (cells <= 0 || layers <= 0 || mesh.VertexCount() != resolution * resolution) return;
  for (int row = 0; row < resolution; ++row)
    for (int column = 0; column < resolution; ++column) {
      // The cell whose normalised square holds the vertex.
      const int cellX = std::min(column * cells / (resolution - 1), cells - 1);
      const int cellZ = std::min(row * cells / (resolution - 1), cells - 1);
      auto weight = [&](int layer) { return layer < layers ? terrain.GetAlphamap(cellX, cellZ, layer) : 0.0f; };
      mesh.colors[static_cast<std::size_t>(row) * resolution + column] = {weight(0), weight(1), weight(2), 1};
    }
  mesh.MarkAllChanged();
}

}  // namespace battlefield
