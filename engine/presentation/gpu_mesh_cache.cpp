/*
 * Keeps one set of GL buffers per mesh id and refreshes it on demand. Prepare creates the buffers
 * on first sight, uploads the whole mesh or just its changed ranges through the shared scratch_
 * array, then picks full or coarse triangles to draw. The pointer it returns holds until Evict or
 * Clear drops that mesh, and both need the GL context current because they delete GL objects.
 */
#include "engine/presentation/gpu_mesh_cache.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {
namespace {

void Release(const GpuMeshCache::Buffers& b) {
  glDeleteVertexArrays(1, &b.vertexArray);
  glDeleteBuffers(1, &b.vertexBuffer);
  glDeleteBuffers(1, &b.indexBuffer);
  if (b.coarseIndexBuffer) glDeleteBuffers(1, &b.coarseIndexBuffer);
}

}  // namespace

GpuMeshCache::~GpuMeshCache() { Clear(); }

void GpuMeshCache::Clear() {
  for (auto& [id, b] : buffers_) Release(b);
  buffers_.clear();
}

std::vector<uint32_t> GpuMeshCache::CoarseGrid(int side, int step) {
  std::vector<uint32_t> triangles;
  if (side < 2) return triangles;
  std::vector<int> lines;
  for (int line = 0; line < side - 1; line += std::max(step, 1)) lines.push_back(line);
  lines.push_back(side - 1);
  triangles.reserve((lines.size() - 1) * (lines.size() - 1) * 6);
  for (std::size_t r = 0; r + 1 < lines.size(); ++r)
    for (std::size_t c = 0; c + 1 < lines.size(); ++c) {
      const auto at = [side](int row, int column) { return static_cast<uint32_t>(row * side + column); };
      const uint32_t corner = at(lines[r], lines[c]), right = at(lines[r], lines[c + 1]);
      const uint32_t up = at(lines[r + 1], lines[c]), upRight = at(lines[r + 1], lines[c + 1]);
      // With side 5 and step 2 the first cell gives 0, 10, 12 and 0, 12, 2.
      triangles.insert(triangles.end(), {corner, up, upRight, corner, upRight, right});
    }
  return triangles;
}

void GpuMeshCache::Pack(const Mesh& mesh, int first, int count) {
  scratch_.resize(static_cast<size_t>(count) * VERTEX_FLOATS);
  float* out = scratch_.data();
  for (int i = first; i < first + count; ++i) {
    Vector3 p = mesh.vertices[i];
    // Missing attributes get defaults: normal up, colour white, uv zero. The order written below
    // must match the attribute sizes set in Prepare.
    Vector3 n = i < static_cast<int>(mesh.normals.size()) ? mesh.normals[i] : Vector3::Up();
    Color c = i < static_cast<int>(mesh.colors.size()) ? mesh.colors[i] : Color{1, 1, 1, 1};
    Vector2 t = i < static_cast<int>(mesh.uv.size()) ? mesh.uv[i] : Vector2{};
    *out++ = p.x; *out++ = p.y; *out++ = p.z;
    *out++ = n.x; *out++ = n.y; *out++ = n.z;
    *out++ = c.r; *out++ = c.g; *out++ = c.b; *out++ = c.a;
    *out++ = t.x; *out++ = t.y;
  }
}

void GpuMeshCache::UploadAll(Mesh& mesh, Buffers& b) {
  b.vertexCount = mesh.VertexCount();
  // Drops an incomplete last triangle: 8 indices count as 6. Both counts are stored before the
  // index check, so a broken mesh doesn't look resized on the next Prepare and isn't checked and
  // logged again every frame.
  b.indexCount = static_cast<int>(mesh.triangles.size() / 3 * 3);
  b.broken = false;
  for (uint32_t index : mesh.triangles)
    if (index >= static_cast<uint32_t>(b.vertexCount)) {
      b.broken = true;
      Log::Error("Mesh " + std::to_string(mesh.Id()) + " names vertex " + std::to_string(index) + " of " +
                 std::to_string(b.vertexCount) + ": not drawn");
      return;
    }
  Pack(mesh, 0, b.vertexCount);
  glBindVertexArray(b.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(),
               GL_DYNAMIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.indexCount * sizeof(uint32_t)),
               mesh.triangles.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  uploadedVertices += b.vertexCount;
}

// A grid's coarse triangles are made again when the step changes or the mesh was uploaded whole.
void GpuMeshCache::ChooseTriangles(const Mesh& mesh, Buffers& b, int gridStep, bool uploaded) {
  // The side must square to the vertex count, or the coarse indices would name wrong vertices. The
  // product is 64-bit because a side above 46340 overflows an int.
  const bool coarse = gridStep > 1 && mesh.gridSide > 1 &&
                      static_cast<int64_t>(mesh.gridSide) * mesh.gridSide == b.vertexCount;
  if (!coarse) {
    b.drawIndexBuffer = b.indexBuffer;
    b.drawIndexCount = b.indexCount;
    return;
  }
  if (uploaded || b.coarseStep != gridStep || !b.coarseIndexBuffer) {
    std::vector<uint32_t> triangles = CoarseGrid(mesh.gridSide, gridStep);
    if (!b.coarseIndexBuffer) glGenBuffers(1, &b.coarseIndexBuffer);
    // The element buffer binding is part of the bound vertex array, so unbinding first keeps this
    // from replacing some mesh's index buffer.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.coarseIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(uint32_t)),
                 triangles.data(), GL_STATIC_DRAW);
    b.coarseStep = gridStep;
    b.coarseIndexCount = static_cast<int>(triangles.size());
  }
  b.drawIndexBuffer = b.coarseIndexBuffer;
  b.drawIndexCount = b.coarseIndexCount;
}

const GpuMeshCache::Buffers* GpuMeshCache::Prepare(Mesh& mesh, int64_t frame, int gridStep) {
  auto [it, added] = buffers_.try_emplace(mesh.Id());
  Buffers& b = it->second;
  b.lastUsedFrame = frame;
  if (added) {
    glGenVertexArrays(1, &b.vertexArray);
    glGenBuffers(1, &b.vertexBuffer);
    glGenBuffers(1, &b.indexBuffer);
    glBindVertexArray(b.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
    const GLsizei stride = VERTEX_FLOATS * sizeof(float);
    const int sizes[] = {3, 3, 4, 2};
    size_t offset = 0;
    for (GLuint attribute = 0; attribute < 4; ++attribute) {
      glEnableVertexAttribArray(attribute);
      // Records the vertex buffer bound above in the vertex array. Offsets run 0, 3, 6, 10 floats,
      // or 0, 12, 24, 40 bytes in a 48-byte stride.
      glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offset * sizeof(float)));
      offset += sizes[attribute];
    }
    glBindVertexArray(0);
  }
  Mesh::Changes changes = mesh.TakeChanges();
  bool resized = b.vertexCount != mesh.VertexCount() ||
                 b.indexCount != static_cast<int>(mesh.triangles.size() / 3 * 3);
  // An index edit that keeps the count is noticed only through changes.all, since ranges cover
  // vertices alone. A broken mesh likewise stays undrawn until a whole upload checks it again.
  const bool whole = added || changes.all || resized;
  if (whole) {
    UploadAll(mesh, b);
  } else if (!b.broken && !changes.ranges.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
    for (const Mesh::VertexRange& range : changes.ranges) {
      Pack(mesh, range.first, range.count);
      // Pack sized scratch_ to exactly this range; one starting at vertex 10 lands at byte 480.
      glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(range.first) * VERTEX_FLOATS * sizeof(float),
                      static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data());
      uploadedVertices += range.count;
    }
  }
  if (b.broken || b.indexCount == 0) return nullptr;
  ChooseTriangles(mesh, b, gridStep, whole);
  return &b;
}

void GpuMeshCache::Evict(int64_t frame) {
  std::erase_if(buffers_, [&](auto& entry) {
    // A mesh last prepared on frame 100 is kept through frame 400 and freed at 401. Prepare counts
    // as use even when it returned null.
    if (frame - entry.second.lastUsedFrame <= KEEP_FRAMES) return false;
    Release(entry.second);
    return true;
  });
}

}  // namespace engine
