/*
 * Turns the terrain's height samples into a mesh with one vertex per sample, and its weight map
 * into vertex colours holding the shares of three layers. Build makes the whole mesh; Refresh
 * later reshapes just the vertices around a changed region and leaves the colours alone, while
 * Paint redoes the colours and leaves the shape alone. They all index vertices as row * resolution
 * + column, the same order as the heights, so a mesh fits a terrain of equal resolution.
 */
#include "battlefield/terrain/terrain_mesh.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace battlefield {

namespace {

// Rows and columns of vertices [first, end), clipped to the grid.
struct VertexBlock {
  int firstColumn, endColumn, firstRow, endRow;
};

// Writes positions and normals inside the block alone, but reads heights one sample beyond it for
// the slopes. The mesh's arrays must already have their full size, since nothing is resized here.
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


// The weight map changes layer from one cell to the next in steps; blended over a few cells
// (a box filter run twice, a tent) the borders run smooth. Weights are made to sum to 1 first.
void SmoothLayerWeights(std::vector<engine::Color>& colors, int resolution) {
  for (engine::Color& c : colors) {
    const float sum = c.r + c.g + c.b;
    // Weights of 2, 1 and 1 become 0.5, 0.25 and 0.25; a vertex with no weight at all goes wholly
    // to the first layer, which also avoids dividing by zero.
    c = sum > 0 ? engine::Color{c.r / sum, c.g / sum, c.b / sum, 1} : engine::Color{1, 0, 0, 1};
  }
  const auto size = static_cast<std::ptrdiff_t>(resolution);
  std::vector<engine::Color> line(static_cast<std::size_t>(resolution));
  // One pass along rows (step 1) or columns (step resolution), clamped at the edges.
  auto pass = [&](std::ptrdiff_t lineStep, std::ptrdiff_t step) {
    constexpr float SCALE = 1.0f / (2 * TerrainMesh::BLEND_RADIUS + 1);
    for (std::ptrdiff_t l = 0; l < size; ++l) {
      engine::Color* first = colors.data() + l * lineStep;
      auto at = [&](std::ptrdiff_t i) { return first[std::clamp<std::ptrdiff_t>(i, 0, size - 1) * step]; };
      // A running sum keeps the cost per vertex the same at any radius. With a radius of 1 and
      // values 1, 0, 0, the window starts as 1 + 1 + 0 for a result of 2/3; each step then adds
      // the value entering and takes off the one leaving, giving 1/3 and 0.
      engine::Color sum{0, 0, 0, 0};
      for (std::ptrdiff_t i = -TerrainMesh::BLEND_RADIUS; i <= TerrainMesh::BLEND_RADIUS; ++i) {
        const engine::Color c = at(i);
        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 0};
      }
      for (std::ptrdiff_t i = 0; i < size; ++i) {
        line[static_cast<std::size_t>(i)] = {sum.r * SCALE, sum.g * SCALE, sum.b * SCALE, 1};
        const engine::Color in = at(i + TerrainMesh::BLEND_RADIUS + 1), out = at(i - TerrainMesh::BLEND_RADIUS);
        sum = {sum.r + in.r - out.r, sum.g + in.g - out.g, sum.b + in.b - out.b, 0};
      }
      // Results wait in the buffer until the whole line is done, because the window still reads
      // the unblended values behind it.
      for (std::ptrdiff_t i = 0; i < size; ++i) first[i * step] = line[static_cast<std::size_t>(i)];
    }
  };
  for (int repeat = 0; repeat < 2; ++repeat) {
    pass(size, 1);
    pass(1, size);
  }
}

}  // namespace

std::shared_ptr<engine::Mesh> TerrainMesh::Build(const engine::TerrainData& terrain) {
  auto mesh = std::make_shared<engine::Mesh>();
  const int resolution = terrain.HeightmapResolution();
  const std::size_t count = static_cast<std::size_t>(resolution) * resolution;
  mesh->vertices.resize(count);
  mesh->normals.resize(count);
  // When there is no weight map Paint returns early, and this colour, wholly the first layer,
  // stays.
  mesh->colors.assign(count, engine::Color{1, 0, 0, 1});
  mesh->uv.resize(count);
  mesh->gridSide = resolution;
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
      // In a grid of 2 × 2 vertices corner is 0, right 1, up 2 and upRight 3, giving triangles 0 2
      // 3 and 0 3 1, which share the diagonal.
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
  // A mesh of another size would be indexed wrongly, so it is left untouched.
  if (mesh.VertexCount() != resolution * resolution) return;
  // Normals use neighbouring heights, so the vertices bordering the region change too: x = 10 with
  // width 3 gives columns 9 up to but not including 14.
  const VertexBlock block{std::max(region.x - 1, 0), std::min(region.x + region.width + 1, resolution),
                          std::max(region.z - 1, 0), std::min(region.z + region.length + 1, resolution)};
  if (block.firstColumn >= block.endColumn || block.firstRow >= block.endRow) return;
  Shape(mesh, terrain, block);
  // The block's vertices are contiguous only within a row, so each row is marked as its own run.
  for (int row = block.firstRow; row < block.endRow; ++row)
    mesh.MarkChanged(row * resolution + block.firstColumn, block.endColumn - block.firstColumn);
}

void TerrainMesh::Paint(engine::Mesh& mesh, const engine::TerrainData& terrain) {
  const int resolution = terrain.HeightmapResolution();
  const int cells = terrain.AlphamapResolution(), layers = terrain.AlphamapLayers();
  if (cells <= 0 || layers <= 0 || mesh.VertexCount() != resolution * resolution) return;
  std::vector<engine::Color>& colors = mesh.colors;
  colors.resize(mesh.vertices.size());
  for (int row = 0; row < resolution; ++row)
    for (int column = 0; column < resolution; ++column) {
      // The cell whose normalised square holds the vertex.
      const int cellX = std::min(column * cells / (resolution - 1), cells - 1);
      // The last vertex would fall one past the end: with 513 vertices and 512 cells, vertex 512
      // gives cell 512 and is held to 511.
      const int cellZ = std::min(row * cells / (resolution - 1), cells - 1);
      auto weight = [&](int layer) { return layer < layers ? terrain.GetAlphamap(cellX, cellZ, layer) : 0.0f; };
      colors[static_cast<std::size_t>(row) * resolution + column] = {weight(0), weight(1), weight(2), 1};
    }
  SmoothLayerWeights(colors, resolution);
  mesh.MarkAllChanged();
}

}  // namespace battlefield
