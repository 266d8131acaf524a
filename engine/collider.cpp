/*
 * Keeps each collider listed in the physics world for its lifetime, and finds the body it moves
 * with and its box in world space.
 */
#include "engine/collider.h"

#include "engine/game_object.h"
#include "engine/physics_world.h"
#include "engine/rigid_body.h"

namespace engine {

Collider::Collider() { PhysicsWorld::Instance().Add(*this); }

Collider::~Collider() { PhysicsWorld::Instance().Remove(*this); }

RigidBody* Collider::AttachedRigidBody() const {
  if (dynamic_cast<const HeightfieldCollider*>(this)) return nullptr;
  return GetComponentInParent<RigidBody>();
}

Bounds Collider::GetBounds() const {
  PhysicsWorld& world = PhysicsWorld::Instance();
  world.Sync();
  const ColliderEntry* entry = world.Find(*this);
  // Without a built shape the answer is a box of no size at the object's position.
  if (!entry || !entry->shape) return Bounds(transform().Position(), {});
  btTransform pose;
  if (entry->staticObject) {
    pose = entry->staticObject->getWorldTransform();
  } else {
    // With no static object to ask, the pose comes from the transform, including the centre
    // offset.
    pose = btTransform(ToBullet(transform().Rotation()), ToBullet(transform().TransformPoint(center)));
  }
  btVector3 low, high;
  entry->shape->getAabb(pose, low, high);
  return Bounds::FromMinMax(FromBullet(low), FromBullet(high));
}

}  // namespace engine
