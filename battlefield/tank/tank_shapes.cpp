/*
 * Builds tank meshes from simple convex pieces. A tapered box computes eight corners and hands six
 * quads to Face, which finds each quad's outward side from a point inside the solid. A track is a
 * box with a cylinder at each end. Both recalculate the bounds once the last vertex is in.
 */
#include "battlefield/tank/tank_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace battlefield {
namespace {

using engine::Vector3;

// Appends a flat quad facing away from `inside`, whatever order its corners come in.
void Face(engine::Mesh& mesh, std::array<Vector3, 4> corners, Vector3 inside) {
  Vector3 normal = Vector3::Cross(corners[1] - corners[0], corners[2] - corners[0]);
  // When the first three corners coincide or lie on one line their cross product vanishes, so the
  // quad's other triangle supplies the normal.
  if (normal.SqrMagnitude() < 1e-12f) normal = Vector3::Cross(corners[2] - corners[0], corners[3] - corners[0]);
  const Vector3 centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
  if (Vector3::Dot(normal, centre - inside) < 0) {
    // Swapping the corners opposite each other reverses the winding but keeps the 0-2 diagonal
    // that both triangles share.
    std::swap(corners[1], corners[3]);
    normal = normal * -1.0f;
  }
  normal = normal.Normalized();
  const auto first = static_cast<uint32_t>(mesh.vertices.size());
  for (const Vector3& corner : corners) {
    // Each quad gets four vertices of its own; sharing them with a neighbour would leave no room
    // for a separate normal per face.
    mesh.vertices.push_back(corner);
    mesh.normals.push_back(normal);
    mesh.colors.push_back({1, 1, 1, 1});
    mesh.uv.push_back({0, 0});
  }
  mesh.triangles.insert(mesh.triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace

std::shared_ptr<engine::Mesh> TankShapes::TaperedBox(Vector3 bottom, engine::Vector2 top, float shift) {
  auto mesh = std::make_shared<engine::Mesh>();
  const float low = -bottom.y * 0.5f, high = bottom.y * 0.5f;
  const float bx = bottom.x * 0.5f, bz = bottom.z * 0.5f, tx = top.x * 0.5f, tz = top.y * 0.5f;
  // Bottom corners then top corners, each round the same way.
  const std::array<Vector3, 8> c = {Vector3{-bx, low, -bz}, {bx, low, -bz},   {bx, low, bz},
                                    {-bx, low, bz},         {-tx, high, shift - tz}, {tx, high, shift - tz},
                                    {tx, high, shift + tz}, {-tx, high, shift + tz}};
  // Halfway between the centres of the bottom and top faces, so it stays inside however far the
  // top is shifted.
  const Vector3 inside{0, 0, shift * 0.5f};
  Face(*mesh, {c[0], c[1], c[2], c[3]}, inside);
  Face(*mesh, {c[4], c[5], c[6], c[7]}, inside);
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    Face(*mesh, {c[i], c[j], c[j + 4], c[i + 4]}, inside);
  }
  mesh->RecalculateBounds();
  mesh->MarkAllChanged();
  return mesh;
}

std::shared_ptr<engine::Mesh> TankShapes::TrackLoop(float width, float height, float length) {
  // Half the length of the flat part. For height 1 and length 4 it is 1.5: the box is 3 long and
  // each end adds a radius of 0.5. A length below the height gives 0, and the track comes out as
  // long as it is tall.
  const float radius = height * 0.5f, straight = std::max(length - height, 0.0f) * 0.5f;
  auto mesh = engine::Mesh::Box({width, height, straight * 2});
  // The ends: cylinders turned to lie across the track.
  const engine::Quaternion across = engine::Quaternion::Euler(0, 0, 90);
  for (float z : {-straight, straight})
    mesh->Append(*engine::Mesh::Cylinder(radius, width, 16), engine::Matrix4x4::TRS({0, 0, z}, across, Vector3::One()));
  mesh->RecalculateBounds();
  mesh->MarkAllChanged();
  return mesh;
}

}  // namespace battlefield
