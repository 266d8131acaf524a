#include "engine/physics.h"

#include <algorithm>
#include <set>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/physics_world.h"
#include "engine/rigid_body.h"

namespace engine {
namespace {

// Without a limit a far ray loses precision: a hit at 1e6 m is only good to centimetres.
constexpr float LONGEST_RAY = 10000;

bool Accepts(const btCollisionObject* object, std::uint32_t layerMask, bool hitTriggers) {
  if (!hitTriggers && (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
  return ((layerMask >> (object->getUserIndex2() & 31)) & 1u) != 0;
}

// Every hit along a ray (or only the nearest), with the child shape each hit belongs to.
class RayCollector final : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(std::uint32_t layerMask, bool hitTriggers, bool nearestOnly)
      : layerMask_(layerMask), hitTriggers_(hitTriggers), nearestOnly_(nearestOnly) {}

  struct Hit {
    const btCollisionObject* object;
    int child;
    float fraction;
    btVector3 normal;
  };
  std::vector<Hit> hits;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask_, hitTriggers_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                          : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Hit hit{result.m_collisionObject, child, static_cast<float>(result.m_hitFraction), normal.normalized()};
    m_collisionObject = result.m_collisionObject;
    if (nearestOnly_) {
      hits.assign(1, hit);
      m_closestHitFraction = result.m_hitFraction;
      return result.m_hitFraction;
    }
    hits.push_back(hit);
    return m_closestHitFraction;
  }

 private:
  std::uint32_t layerMask_;
  bool hitTriggers_;
  bool nearestOnly_;
};

class SphereCollector final : public btCollisionWorld::ContactResultCallback {
 public:
  SphereCollector(const btCollisionObject& probe, std::uint32_t layerMask, bool hitTriggers)
      : probe_(probe), layerMask_(layerMask), hitTriggers_(hitTriggers) {}

  std::vector<std::pair<const btCollisionObject*, int>> touched;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != &probe_ && Accepts(object, layerMask_, hitTriggers_);
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                           const btCollisionObjectWrapper* second, int, int secondIndex) override {
    if (point.getDistance() > 0) return 0;
    bool firstIsProbe = first->getCollisionObject() == &probe_;
    touched.emplace_back(firstIsProbe ? second->getCollisionObject() : first->getCollisionObject(),
                         firstIsProbe ? secondIndex : firstIndex);
    return 0;
  }

 private:
  const btCollisionObject& probe_;
  std::uint32_t layerMask_;
  bool hitTriggers_;
};

std::vector<RaycastHit> CastRay(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                                bool hitTriggers, bool nearestOnly) {
  PhysicsWorld& world = PhysicsWorld::Instance();
  world.Sync();
  Vector3 unit = direction.Normalized();
  float length = std::min(maxDistance, LONGEST_RAY);
  if (unit.SqrMagnitude() == 0 || !(length > 0)) return {};
  btVector3 from = ToBullet(origin), to = ToBullet(origin + unit * length);
  RayCollector collector(layerMask, hitTriggers, nearestOnly);
  world.World().rayTest(from, to, collector);
  std::sort(collector.hits.begin(), collector.hits.end(),
            [](const auto& x, const auto& y) { return x.fraction < y.fraction; });
  std::vector<RaycastHit> hits;
  for (const auto& found : collector.hits) {
    RaycastHit hit;
    hit.distance = found.fraction * length;
    hit.point = origin + unit * hit.distance;
    hit.normal = FromBullet(found.normal);
    hit.collider = world.ColliderOf(found.object, found.child);
    if (!hit.collider) continue;
    hit.gameObject = &hit.collider->gameObject();
    hit.rigidBody = hit.collider->AttachedRigidBody();
    hits.push_back(hit);
  }
  return hits;
}

}  // namespace

Vector3 Physics::Gravity() { return PhysicsWorld::Instance().gravity; }

void Physics::SetGravity(Vector3 gravity) {
  PhysicsWorld& world = PhysicsWorld::Instance();
  world.gravity = gravity;
  world.World().setGravity(ToBullet(gravity));
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, std::uint32_t layerMask,
                      bool hitTriggers) {
  std::vector<RaycastHit> hits = CastRay(origin, direction, maxDistance, layerMask, hitTriggers, true);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask) {
  return !CastRay(origin, direction, maxDistance, layerMask, false, true).empty();
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            std::uint32_t layerMask, bool hitTriggers) {
  return CastRay(origin, direction, maxDistance, layerMask, hitTriggers, false);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask, bool hitTriggers) {
  PhysicsWorld& world = PhysicsWorld::Instance();
  world.Sync();
  std::vector<Collider*> found;
  if (!(radius > 0)) return found;
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
  SphereCollector collector(probe, layerMask, hitTriggers);
  world.World().contactTest(&probe, collector);
  std::set<Collider*> seen;
  for (const auto& [object, child] : collector.touched) {
    Collider* collider = world.ColliderOf(object, child);
    if (collider && seen.insert(collider).second) found.push_back(collider);
  }
  return found;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
  auto& collisions = PhysicsWorld::Instance().layerCollisions;
  auto a = static_cast<std::size_t>(layerA), b = static_cast<std::size_t>(layerB);
  if (ignore) {
    collisions[a] &= ~(1u << b);
    collisions[b] &= ~(1u << a);
  } else {
    collisions[a] |= 1u << b;
    collisions[b] |= 1u << a;
  }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
  return ((PhysicsWorld::Instance().layerCollisions[static_cast<std::size_t>(layerA)] >> layerB) & 1u) == 0;
}

void Physics::SyncTransforms() { PhysicsWorld::Instance().Sync(); }

void Physics::Simulate(float seconds) { PhysicsWorld::Instance().Step(seconds); }

void Physics::Reset() {
  PhysicsWorld& world = PhysicsWorld::Instance();
  world.Clear();
  world.layerCollisions.fill(0xFFFFFFFFu);
  SetGravity({0, -9.81f, 0});
}

}  // namespace engine
