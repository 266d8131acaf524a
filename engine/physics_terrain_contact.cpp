// Convex shapes against the terrain's height field. Bullet runs a full closest-point search
// against every triangle under a shape's bounding box, some twenty per body and step, even
// when the shape hangs well clear of the ground, as a tank does on its wheels. A test of
// the shape against each triangle's plane finds that cheaply; only a shape near some
// triangle goes on to Bullet's own search, so the contacts made are the same.
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include "engine/physics_world.h"

namespace engine {
namespace {

// Rounding in the plane test; far below anything a contact would notice.
constexpr btScalar PLANE_TOLERANCE = 0.01f;

// Whether every triangle under a convex shape lies farther than `distance` from it. Each
// triangle is tried along its own normal and along the shape's three axes: a shape resting
// on wheels is told apart by its bottom face, a shape lying on a slope by the slope.
class ClearanceTest final : public btTriangleCallback {
 public:
  ClearanceTest(const btConvexShape& shape, const btTransform& shapeInTerrain, btScalar distance, const btVector3& low,
                const btVector3& high)
      : shape_(shape), pose_(shapeInTerrain), distance_(distance), low_(low), high_(high) {
    for (int axis = 0; axis < 3; ++axis) {
      axes_[axis] = pose_.getBasis().getColumn(axis);
      Extent(axes_[axis], axisBottom_[axis], axisTop_[axis]);
    }
  }

  bool clear = true;

  void processTriangle(btVector3* triangle, int, int) override {
    if (!clear) return;
    btVector3 triangleLow = triangle[0], triangleHigh = triangle[0];
    triangleLow.setMin(triangle[1]);
    triangleLow.setMin(triangle[2]);
    triangleHigh.setMax(triangle[1]);
    triangleHigh.setMax(triangle[2]);
    if (!TestAabbAgainstAabb2(triangleLow, triangleHigh, low_, high_)) return;
    for (int axis = 0; axis < 3; ++axis)
      if (Apart(axes_[axis], axisBottom_[axis], axisTop_[axis], triangle)) return;
    btVector3 normal = (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]);
    btScalar length = normal.length();
    if (length > SIMD_EPSILON) {
      normal /= length;
      btScalar bottom, top;
      Extent(normal, bottom, top);
      if (Apart(normal, bottom, top, triangle)) return;
    }
    clear = false;
  }

 private:
  // Where the shape begins and ends along a unit direction in terrain space.
  void Extent(const btVector3& direction, btScalar& bottom, btScalar& top) const {
    btVector3 local = pose_.getBasis().transpose() * direction;
    top = direction.dot(pose_ * shape_.localGetSupportingVertex(local));
    bottom = direction.dot(pose_ * shape_.localGetSupportingVertex(-local));
  }

  bool Apart(const btVector3& direction, btScalar bottom, btScalar top, const btVector3* triangle) const {
    btScalar a = direction.dot(triangle[0]), b = direction.dot(triangle[1]), c = direction.dot(triangle[2]);
    return bottom - btMax(a, btMax(b, c)) > distance_ || btMin(a, btMin(b, c)) - top > distance_;
  }

  const btConvexShape& shape_;
  btTransform pose_;
  btScalar distance_;
  btVector3 low_, high_;
  btVector3 axes_[3];
  btScalar axisBottom_[3], axisTop_[3];
};

class TerrainContact final : public btConvexConcaveCollisionAlgorithm {
 public:
  TerrainContact(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                 const btCollisionObjectWrapper* body1, bool swapped)
      : btConvexConcaveCollisionAlgorithm(info, body0, body1, swapped), swapped_(swapped) {}

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override {
    const btCollisionObjectWrapper* convex = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* terrain = swapped_ ? body0 : body1;
    btManifoldArray manifolds;
    getAllContactManifolds(manifolds);
    if (manifolds.size() != 1 || !Clear(*convex, *terrain, *manifolds[0], *result)) {
      btConvexConcaveCollisionAlgorithm::processCollision(body0, body1, dispatchInfo, result);
      return;
    }
    // As Bullet would after finding no triangle near: old points that no longer hold go.
    btPersistentManifold& manifold = *manifolds[0];
    manifold.setBodies(convex->getCollisionObject(), terrain->getCollisionObject());
    result->setPersistentManifold(&manifold);
    result->refreshContactPoints();
  }

  struct CreateFunc final : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override {
      // Larger than the dispatcher's pooled algorithms: allocated on its own, which the
      // dispatcher knows to free the same way.
      void* memory = btAlignedAlloc(sizeof(TerrainContact), 16);
      return new (memory) TerrainContact(info, body0, body1, m_swapped);
    }
  };

 private:
  static bool Clear(const btCollisionObjectWrapper& convex, const btCollisionObjectWrapper& terrain,
                    const btPersistentManifold& manifold, const btManifoldResult& result) {
    if (!convex.getCollisionShape()->isConvex() || !terrain.getCollisionShape()->isConcave()) return false;
    const auto& shape = *static_cast<const btConvexShape*>(convex.getCollisionShape());
    const auto& ground = *static_cast<const btConcaveShape*>(terrain.getCollisionShape());
    // Bullet keeps a point closer than this, counting the triangles' margin.
    btScalar distance = ground.getMargin() + manifold.getContactBreakingThreshold() +
                        result.m_closestPointDistanceThreshold + PLANE_TOLERANCE;
    btTransform shapeInTerrain = terrain.getWorldTransform().inverse() * convex.getWorldTransform();
    btVector3 low, high;
    shape.getAabb(shapeInTerrain, low, high);
    btVector3 reach(distance, distance, distance);
    low -= reach;
    high += reach;
    ClearanceTest test(shape, shapeInTerrain, distance, low, high);
    ground.processAllTriangles(&test, low, high);
    return test.clear;
  }

  bool swapped_;
};

}  // namespace

std::vector<std::unique_ptr<btCollisionAlgorithmCreateFunc>> UseTerrainContacts(btCollisionDispatcher& dispatcher) {
  std::vector<std::unique_ptr<btCollisionAlgorithmCreateFunc>> made;
  auto forward = std::make_unique<TerrainContact::CreateFunc>();
  auto swapped = std::make_unique<TerrainContact::CreateFunc>();
  swapped->m_swapped = true;
  for (int convex : {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE}) {
    dispatcher.registerCollisionCreateFunc(convex, TERRAIN_SHAPE_PROXYTYPE, forward.get());
    dispatcher.registerCollisionCreateFunc(TERRAIN_SHAPE_PROXYTYPE, convex, swapped.get());
  }
  made.push_back(std::move(forward));
  made.push_back(std::move(swapped));
  return made;
}

}  // namespace engine
