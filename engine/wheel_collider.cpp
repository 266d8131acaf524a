/*
 * Answers questions about a wheel from the Bullet vehicle that owns it, and supplies the ray casts
 * that vehicle uses to find the ground. Each query looks up the owner and the wheel's index there,
 * then reads the state the vehicle holds. The ray caster remembers what each ray hit, which lets
 * GetGroundHit name the collider.
 */
#include "engine/wheel_collider.h"

#include "engine/game_object.h"
#include "engine/physics_world.h"

namespace engine {
namespace {

// The vehicle a wheel belongs to, built first if it is new.
const BodyEntry* Owner(const WheelCollider& wheel, int& index) {
  PhysicsWorld& world = PhysicsWorld::Instance();
  const BodyEntry* owner = world.WheelOwner(wheel, index);
  if (!owner) {
    world.Sync();
    owner = world.WheelOwner(wheel, index);
  }
  // Can still be null after the sync, so callers test it before using the index.
  return owner;
}

}  // namespace

WheelCollider::WheelCollider() { PhysicsWorld::Instance().Add(*this); }

WheelCollider::~WheelCollider() { PhysicsWorld::Instance().Remove(*this); }

bool WheelCollider::IsGrounded() const {
  int index = 0;
  const BodyEntry* owner = Owner(*this, index);
  return owner && owner->vehicle->getWheelInfo(index).m_raycastInfo.m_isInContact;
}

// Leaves `hit` untouched when it returns false.
bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  int index = 0;
  const BodyEntry* owner = Owner(*this, index);
  if (!owner) return false;
  const btWheelInfo& info = owner->vehicle->getWheelInfo(index);
  if (!info.m_raycastInfo.m_isInContact) return false;
  hit.point = FromBullet(info.m_raycastInfo.m_contactPointWS);
  hit.normal = FromBullet(info.m_raycastInfo.m_contactNormalWS);
  hit.force = info.m_wheelsSuspensionForce;
  hit.collider = PhysicsWorld::Instance().ColliderOf(owner->vehicle->Raycaster().HitBy(index), -1);
  return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  int index = 0;
  const BodyEntry* owner = Owner(*this, index);
  if (!owner) {
    // Without a vehicle, the wheel is placed as if its suspension hung fully extended.
    position = transform().Position() - transform().Up() * suspensionDistance;
    rotation = transform().Rotation();
    return;
  }
  // The pose the last physics step computed; asking Bullet to recompute it here would also
  // clear the wheel's ground contact until the next step.
  const btTransform& pose = owner->vehicle->getWheelInfo(index).m_worldTransform;
  position = FromBullet(pose.getOrigin());
  rotation = FromBullet(pose.getRotation());
}

float WheelCollider::Rpm() const {
  int index = 0;
  const BodyEntry* owner = Owner(*this, index);
  if (!owner) return 0;
  const btWheelInfo& info = owner->vehicle->getWheelInfo(index);
  // Derived from the vehicle's speed, not the wheel's own spin. At 36 km/h, or 10 m/s, a wheel of
  // radius 0.5 covers about 3.14 m per turn, giving about 191 rpm.
  float metresPerSecond = static_cast<float>(owner->vehicle->getCurrentSpeedKmHour()) / 3.6f;
  return metresPerSecond / (2 * PI * info.m_wheelsRadius) * 60;
}

}  // namespace engine

namespace engine {
namespace {

// Finds the closest hit while skipping the vehicle's own chassis, which the ray could otherwise
// strike, and objects without contact response, which can't carry a wheel. This test replaces
// Bullet's check of collision groups and masks.
class WheelRayCallback final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  WheelRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject& chassis)
      : ClosestRayResultCallback(from, to), chassis_(chassis) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != &chassis_ && !(object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }

 private:
  const btCollisionObject& chassis_;
};

}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  WheelRayCallback callback(from, to, chassis_);
  world_.rayTest(from, to, callback);
  if (hits_.size() <= next_) hits_.resize(next_ + 1);
  const btCollisionObject* hit = callback.hasHit() ? callback.m_collisionObject : nullptr;
  // Misses are stored too, so a slot doesn't keep an old hit. Slots match wheel indices only if
  // next_ starts at 0 and the rays come once per wheel, in wheel order.
  hits_[next_++] = hit;
  if (!hit) return nullptr;
  result.m_hitPointInWorld = callback.m_hitPointWorld;
  result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
  result.m_distFraction = callback.m_closestHitFraction;
  // Bullet takes a non-null result to mean the wheel touches ground.
  return const_cast<btCollisionObject*>(hit);
}

const btCollisionObject* WheelRaycaster::HitBy(int wheel) const {
  return wheel >= 0 && static_cast<std::size_t>(wheel) < hits_.size() ? hits_[static_cast<std::size_t>(wheel)] : nullptr;
}

}  // namespace engine
