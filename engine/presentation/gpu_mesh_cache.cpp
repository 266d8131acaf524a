#include "engine/presentation/gpu_mesh_cache.h"

#include "engine/log.h"

namespace engine {
namespace {

void Release(const GpuMeshCache::Buffers& b) {
  glDeleteVertexArrays(1, &b.vertexArray);
  glDeleteBuffers(1, &b.vertexBuffer);
  glDeleteBuffers(1, &b.indexBuffer);
}

}  // namespace

GpuMeshCache::~GpuMeshCache() { Clear(); }

void GpuMeshCache::Clear() {
  for (auto& [id, b] : buffers_) Release(b);
  buffers_.clear();
}

void GpuMeshCache::Pack(const Mesh& mesh, int first, int count) {
  scratch_.resize(static_cast<size_t>(count) * VERTEX_FLOATS);
  float* out = scratch_.data();
  for (int i = first; i < first + count; ++i) {
    Vector3 p = mesh.vertices[i];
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

const GpuMeshCache::Buffers* GpuMeshCache::Prepare(Mesh& mesh, int64_t frame) {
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
      glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offset * sizeof(float)));
      offset += sizes[attribute];
    }
    glBindVertexArray(0);
  }
  Mesh::Changes changes = mesh.TakeChanges();
  bool resized = b.vertexCount != mesh.VertexCount() ||
                 b.indexCount != static_cast<int>(mesh.triangles.size() / 3 * 3);
  if (added || changes.all || resized) {
    UploadAll(mesh, b);
  } else if (!b.broken && !changes.ranges.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
    for (const Mesh::VertexRange& range : changes.ranges) {
      Pack(mesh, range.first, range.count);
      glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(range.first) * VERTEX_FLOATS * sizeof(float),
                      static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data());
      uploadedVertices += range.count;
    }
  }
  if (b.broken || b.indexCount == 0) return nullptr;
  return &b;
}

void GpuMeshCache::Evict(int64_t frame) {
  std::erase_if(buffers_, [&](auto& entry) {
    if (frame - entry.second.lastUsedFrame <= KEEP_FRAMES) return false;
    Release(entry.second);
    return true;
  });
}

}  // namespace engine
