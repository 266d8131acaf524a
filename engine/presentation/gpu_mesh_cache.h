#pragma once
// The GPU copies of meshes, keyed by mesh id. Each frame a mesh is drawn, only the vertex
// ranges it marked as changed go up again; buffers of meshes not drawn for a while are freed.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/mesh.h"

namespace engine {

class GpuMeshCache {
 public:
  struct Buffers {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    int vertexCount = 0;
    int indexCount = 0;
    // A grid mesh drawn coarser: its own triangles through every coarseStep-th vertex.
    GLuint coarseIndexBuffer = 0;
    int coarseStep = 1;
    int coarseIndexCount = 0;
    // What Prepare chose to draw: the mesh's triangles or the coarse ones.
    GLuint drawIndexBuffer = 0;
    int drawIndexCount = 0;
    int64_t lastUsedFrame = 0;
    // Set when the triangles name missing vertices: such a mesh is never drawn.
    bool broken = false;
  };

  // Floats per vertex: position 3, normal 3, colour 4, uv 2.
  static constexpr int VERTEX_FLOATS = 12;
  // Meshes not drawn for this many frames lose their GPU copy.
  static constexpr int64_t KEEP_FRAMES = 300;

  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  // Brings the GPU copy up to date; null when there is nothing to draw. A grid mesh
  // (Mesh::gridSide) is drawn through every gridStep-th vertex each way.
  const Buffers* Prepare(Mesh& mesh, int64_t frame, int gridStep = 1);

  // The triangles of a grid of `side` vertices a side through every step-th row and column
  // (and always the last), wound as the full grid.
  static std::vector<uint32_t> CoarseGrid(int side, int step);
  void Evict(int64_t frame);
  void Clear();

  // Vertices sent to the GPU since the counter was last reset.
  int64_t uploadedVertices = 0;

 private:
  void Pack(const Mesh& mesh, int first, int count);
  void UploadAll(Mesh& mesh, Buffers& buffers);
  void ChooseTriangles(const Mesh& mesh, Buffers& buffers, int gridStep, bool uploaded);

  std::unordered_map<uint64_t, Buffers> buffers_;
  std::vector<float> scratch_;
};

}  // namespace engine
