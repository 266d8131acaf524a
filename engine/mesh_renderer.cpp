/*
 * Works out where a rendered mesh sits in the world, as a matrix composed from the transform chain
 * on each call and as an axis-aligned box derived from it.
 */
#include "engine/mesh_renderer.h"

namespace engine {

Matrix4x4 MeshRenderer::LocalToWorld() const {
  Matrix4x4 world;
  // Climbs from the object to its root; each parent multiplies from the left, so the object's own
  // transform applies first.
  for (const Transform* at = &transform(); at; at = at->Parent())
    world = Matrix4x4::TRS(at->localPosition, at->localRotation, at->localScale) * world;
  return world;
}

Bounds MeshRenderer::WorldBounds() const {
  if (!mesh) return Bounds(transform().Position(), {});
  Matrix4x4 world = LocalToWorld();
  Vector3 centre = world.MultiplyPoint(mesh->bounds.center);
  Vector3 e = mesh->bounds.extents;
  // Each world axis' half-size is the sum of the absolute projections of the local axes.
  Vector3 ax = world.MultiplyVector({e.x, 0, 0}), ay = world.MultiplyVector({0, e.y, 0}),
          az = world.MultiplyVector({0, 0, e.z});
  Vector3 extents{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                  std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                  std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
  // Extents are half-sizes, hence the doubling.
  return Bounds(centre, extents * 2.0f);
}

}  // namespace engine
