#pragma once
// Triangle geometry that simulation code builds and changes, and the renderer only reads.
// Triangles are clockwise seen from their front (left-handed space, like the rest of the
// engine). After changing vertices, say which ones with MarkChanged so that only those go
// to the GPU again; after changing the triangles or the vertex count, MarkAllChanged.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"

namespace engine {

class Mesh {
 public:
  struct VertexRange {
    int first = 0;
    int count = 0;
    bool operator==(const VertexRange&) const = default;
  };
  // What changed since the renderer last took the changes.
  struct Changes {
    bool all = false;
    // Sorted, disjoint and inside the vertex array; empty when all is set.
    std::vector<VertexRange> ranges;
  };

  // Parallel arrays: normals, colours and uv are either empty or one per vertex.
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Color> colors;
  std::vector<Vector2> uv;
  std::vector<uint32_t> triangles;
  Bounds bounds;
  // Above 1: the vertices form a square grid this many a side (vertex row × side + column),
  // which the renderer may draw through fewer of them when the graphics quality is low.
  int gridSide = 0;

  Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  // A process-unique number, so the renderer can cache GPU buffers without keeping pointers.
  uint64_t Id() const { return id_; }
  int VertexCount() const { return static_cast<int>(vertices.size()); }

  void RecalculateBounds();
  // Smooth normals: each vertex gets the area-weighted mean of its triangles' normals.
  void RecalculateNormals();

  void MarkChanged(int firstVertex, int count);
  void MarkAllChanged();
  bool HasChanges() const { return allChanged_ || !changed_.empty(); }
  Changes TakeChanges();

  // Appends another mesh's geometry placed by transform (to build one model from parts).
  void Append(const Mesh& other, const Matrix4x4& transform);

  // Procedural shapes, centred on the origin unless said otherwise, white, with normals.
  static std::shared_ptr<Mesh> Box(Vector3 size);
  // Along y, from -height/2 to height/2.
  static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24);
  static std::shared_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 16);
  // Base on y = 0, apex at y = height.
  static std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 24);
  // A grid on the xz plane facing up; vertex (x, z) is at index z * (cellsX + 1) + x and
  // its uv runs 0..1 across the grid.
  static std::shared_ptr<Mesh> Plane(Vector2 size, int cellsX = 1, int cellsZ = 1);

 private:
  // More separate ranges than this are merged into one covering range.
  static constexpr size_t MAX_RANGES = 32;

  uint64_t id_;
  bool allChanged_ = true;
  std::vector<VertexRange> changed_;
};

}  // namespace engine
