/*
 * Builds, edits and combines triangle meshes held as parallel vertex arrays plus an index list,
 * and records which vertices have changed. The procedural shapes feed vertices and faces through
 * ShapeBuilder, then pass through Finish, which computes the bounds. Edits are recorded by
 * MarkChanged as vertex ranges, or by MarkAllChanged as one flag that replaces them; TakeChanges
 * hands both over and resets them. Writing to the public arrays updates neither bounds nor normals
 * nor the change record, so callers do that themselves afterwards.
 */
#include "engine/mesh.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

// Atomic, so meshes made on different threads still get different numbers. Counting starts at 1,
// which leaves 0 free.
uint64_t NextId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

// Adds vertices with normals and triangles, turning each triangle to face along its
// vertices' normals so every shape keeps one winding.
class ShapeBuilder {
 public:
  explicit ShapeBuilder(Mesh& mesh) : mesh_(mesh) {}

  uint32_t Vertex(Vector3 position, Vector3 normal, Vector2 uv) {
    mesh_.vertices.push_back(position);
    mesh_.normals.push_back(normal.Normalized());
    mesh_.uv.push_back(uv);
    mesh_.colors.push_back({1, 1, 1, 1});
    return static_cast<uint32_t>(mesh_.vertices.size() - 1);
  }

  // Takes the corners in either direction. The normals must already point outwards, since the sign
  // of their sum against the face decides whether b and c swap.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = mesh_.vertices;
    const auto& n = mesh_.normals;
    Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    if (face.SqrMagnitude() < 1e-12f) return;  // degenerate, at a pole
    if (Vector3::Dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
    mesh_.triangles.insert(mesh_.triangles.end(), {a, b, c});
  }

  // Corners must follow the outline, in either direction, because the split runs along the
  // diagonal from a to c.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // A flat disc facing along normal at height y, around the y axis.
  void Disc(float y, float radius, Vector3 normal, int segments) {
    uint32_t centre = Vertex({0, y, 0}, normal, {0.5f, 0.5f});
    uint32_t first = 0;
    // Runs one step past the last segment: the closing rim vertex repeats the first one's
    // position, so a disc adds segments + 2 vertices.
    for (int i = 0; i <= segments; ++i) {
      float a = 2 * PI * i / segments;
      uint32_t rim = Vertex({radius * std::cos(a), y, radius * std::sin(a)}, normal,
                            {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
      if (i > 0) Triangle(centre, first, rim);
      first = rim;
    }
  }

 private:
  Mesh& mesh_;
};

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh) {
  mesh->RecalculateBounds();
  mesh->MarkAllChanged();
  return mesh;
}

}  // namespace

Mesh::Mesh() : id_(NextId()) {}

// The copy gets its own id and does not take over the pending changes; allChanged_ keeps its
// initial true, so the whole copy counts as new.
Mesh::Mesh(const Mesh& other)
    : vertices(other.vertices),
      normals(other.normals),
      colors(other.colors),
      uv(other.uv),
      triangles(other.triangles),
      bounds(other.bounds),
      gridSide(other.gridSide),
      id_(NextId()) {}

// Keeps this mesh's id, so anything cached under it is now stale and everything has to be marked
// as changed. Self-assignment leaves before that.
Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  vertices = other.vertices;
  normals = other.normals;
  colors = other.colors;
  uv = other.uv;
  triangles = other.triangles;
  bounds = other.bounds;
  gridSide = other.gridSide;
  MarkAllChanged();
  return *this;
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  // Starts from a real vertex, not a zero box, which would stretch the bounds to the origin.
  Bounds b = Bounds::FromMinMax(vertices[0], vertices[0]);
  for (const Vector3& v : vertices) b.Encapsulate(v);
  bounds = b;
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3{});
  // Comparing i + 2 skips an incomplete last triple and avoids unsigned underflow when the list is
  // empty.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Unnormalised, so larger triangles weigh more.
    Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  // Vertices without a triangle, or whose faces cancel out, have no direction to normalise and get
  // up instead.
  for (Vector3& n : normals) n = n.SqrMagnitude() > 0 ? n.Normalized() : Vector3::Up();
}

void Mesh::MarkChanged(int firstVertex, int count) {
  if (allChanged_) return;
  // The end is worked out before the start is clamped: first -2 with count 5 covers vertices 0 to
  // 2, not 0 to 4.
  int end = std::min(firstVertex + count, VertexCount());
  firstVertex = std::max(firstVertex, 0);
  if (end <= firstVertex) return;
  VertexRange added{firstVertex, end - firstVertex};
  // Keep the list sorted and merge what touches or overlaps the new range.
  auto it = std::lower_bound(changed_.begin(), changed_.end(), added,
                             [](const VertexRange& a, const VertexRange& b) { return a.first + a.count < b.first; });
  // With {0, 4} and {10, 5} listed, adding {4, 6} touches both: the search stops at the first, the
  // loop takes in the second, and {0, 15} remains.
  int first = added.first, last = added.first + added.count;
  auto mergeEnd = it;
  while (mergeEnd != changed_.end() && mergeEnd->first <= last) {
    first = std::min(first, mergeEnd->first);
    last = std::max(last, mergeEnd->first + mergeEnd->count);
    ++mergeEnd;
  }
  it = changed_.erase(it, mergeEnd);
  changed_.insert(it, VertexRange{first, last - first});
  // The list is sorted and disjoint, so the front holds the lowest start and the back the highest
  // end. The covering range may include unchanged vertices.
  if (changed_.size() > MAX_RANGES) {
    int lo = changed_.front().first, hi = changed_.back().first + changed_.back().count;
    changed_.assign(1, VertexRange{lo, hi - lo});
  }
}

void Mesh::MarkAllChanged() {
  allChanged_ = true;
  changed_.clear();
}

Mesh::Changes Mesh::TakeChanges() {
  Changes changes{allChanged_, std::move(changed_)};
  // A moved-from vector has unspecified contents, so it is emptied explicitly.
  changed_.clear();
  allChanged_ = false;
  return changes;
}

void Mesh::Append(const Mesh& other, const Matrix4x4& transform) {
  // Read before any vertex is added: with 8 vertices here, the other mesh's index 2 becomes 10.
  uint32_t base = static_cast<uint32_t>(vertices.size());
  // Normals go through the inverse transpose so scaled parts stay lit correctly.
  Matrix4x4 inverse = transform.Inverse();
  // For a scale of (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0) before normalising, which
  // keeps it perpendicular to the stretched surface.
  auto normalOf = [&](Vector3 n) {
    Vector3 r{inverse.At(0, 0) * n.x + inverse.At(1, 0) * n.y + inverse.At(2, 0) * n.z,
              inverse.At(0, 1) * n.x + inverse.At(1, 1) * n.y + inverse.At(2, 1) * n.z,
              inverse.At(0, 2) * n.x + inverse.At(1, 2) * n.y + inverse.At(2, 2) * n.z};
    return r.Normalized();
  };
  size_t count = other.vertices.size();
  for (size_t i = 0; i < count; ++i) {
    vertices.push_back(transform.MultiplyPoint(other.vertices[i]));
    normals.push_back(i < other.normals.size() ? normalOf(other.normals[i]) : Vector3::Up());
    colors.push_back(i < other.colors.size() ? other.colors[i] : Color{1, 1, 1, 1});
    uv.push_back(i < other.uv.size() ? other.uv[i] : Vector2{});
  }
  for (uint32_t index : other.triangles)
    if (index < count) triangles.push_back(base + index);
  RecalculateBounds();
  MarkAllChanged();
}

// Each face has its own four vertices, 24 in all, so normals stay flat and edges sharp.
std::shared_ptr<Mesh> Mesh::Box(Vector3 size) {
  auto mesh = std::make_shared<Mesh>();
  ShapeBuilder build(*mesh);
  Vector3 half = size * 0.5f;
  const Vector3 faces[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (Vector3 n : faces) {
    // Must not be parallel to n, or the cross product would be zero and the face would collapse.
    Vector3 up = std::fabs(n.y) > 0.5f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    Vector3 right = Vector3::Cross(n, up);
    auto corner = [&](float u, float v) {
      Vector3 p = n + right * u + up * v;
      return build.Vertex({p.x * half.x, p.y * half.y, p.z * half.z}, n, {(u + 1) / 2, (v + 1) / 2});
    };
    // C++ leaves the order of these four calls open, so vertex order within a face may differ; the
    // returned indices keep the quad correct.
    build.Quad(corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1));
  }
  return Finish(mesh);
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  auto mesh = std::make_shared<Mesh>();
  ShapeBuilder build(*mesh);
  float half = height / 2;
  uint32_t lastBottom = 0, lastTop = 0;
  // The seam column is doubled so that u reaches 1 there instead of running back to 0 across the
  // last quad.
  for (int i = 0; i <= segments; ++i) {
    float a = 2 * PI * i / segments, u = static_cast<float>(i) / segments;
    Vector3 n{std::cos(a), 0, std::sin(a)};
    uint32_t bottom = build.Vertex({n.x * radius, -half, n.z * radius}, n, {u, 0});
    uint32_t top = build.Vertex({n.x * radius, half, n.z * radius}, n, {u, 1});
    if (i > 0) build.Quad(lastBottom, lastTop, top, bottom);
    lastBottom = bottom;
    lastTop = top;
  }
  // The caps have their own rim vertices, as their normals differ from the side's.
  build.Disc(half, radius, Vector3::Up(), segments);
  build.Disc(-half, radius, -Vector3::Up(), segments);
  return Finish(mesh);
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  auto mesh = std::make_shared<Mesh>();
  ShapeBuilder build(*mesh);
  int columns = segments + 1;
  for (int r = 0; r <= rings; ++r) {
    float polar = PI * r / rings;
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * PI * s / segments;
      Vector3 n{std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a)};
      build.Vertex(n * radius, n, {static_cast<float>(s) / segments, 1 - static_cast<float>(r) / rings});
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // Relies on the order the vertices were added in. With 24 segments, r = 1 and s = 0 give 25,
      // 26, 51, 50. In ring 0, a and b both sit on the pole, so Triangle drops a, b, c and keeps
      // a, c, d.
      uint32_t a = r * columns + s, b = a + 1, c = a + columns + 1, d = a + columns;
      build.Quad(a, b, c, d);
    }
  return Finish(mesh);
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  auto mesh = std::make_shared<Mesh>();
  ShapeBuilder build(*mesh);
  // The side normal leans up by the cone's slope.
  float slope = radius / std::max(height, 1e-6f);
  // Each segment has its own apex vertex, whose normal points along the segment's middle, since
  // the tip has no single normal. For radius 1 and height 2 the slope is 0.5, and (1, 0.5) is
  // perpendicular to the side's (-1, 2).
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * PI * i / segments, a1 = 2 * PI * (i + 1) / segments, mid = (a0 + a1) / 2;
    Vector3 n0{std::cos(a0), slope, std::sin(a0)}, n1{std::cos(a1), slope, std::sin(a1)};
    uint32_t b0 = build.Vertex({radius * std::cos(a0), 0, radius * std::sin(a0)}, n0, {0, 0});
    uint32_t b1 = build.Vertex({radius * std::cos(a1), 0, radius * std::sin(a1)}, n1, {1, 0});
    uint32_t apex = build.Vertex({0, height, 0}, {std::cos(mid), slope, std::sin(mid)}, {0.5f, 1});
    build.Triangle(b0, apex, b1);
  }
  build.Disc(0, radius, -Vector3::Up(), segments);
  return Finish(mesh);
}

std::shared_ptr<Mesh> Mesh::Plane(Vector2 size, int cellsX, int cellsZ) {
  cellsX = std::max(cellsX, 1);
  cellsZ = std::max(cellsZ, 1);
  auto mesh = std::make_shared<Mesh>();
  ShapeBuilder build(*mesh);
  for (int z = 0; z <= cellsZ; ++z)
    for (int x = 0; x <= cellsX; ++x) {
      float u = static_cast<float>(x) / cellsX, v = static_cast<float>(z) / cellsZ;
      build.Vertex({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, Vector3::Up(), {u, v});
    }
  int row = cellsX + 1;
  for (int z = 0; z < cellsZ; ++z)
    for (int x = 0; x < cellsX; ++x) {
      // With cellsX = 2 a row has 3 vertices, so cell x = 1, z = 0 uses 1, 4, 5, 2.
      uint32_t a = z * row + x;
      build.Quad(a, a + row, a + row + 1, a + 1);
    }
  return Finish(mesh);
}

}  // namespace engine
