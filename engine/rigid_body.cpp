/*
 * Carries a body component's motion calls over to the Bullet body that the physics world holds for
 * it, converting vectors and, for angular velocity, degrees to radians. The constructor and
 * destructor enter the component in PhysicsWorld and take it out again. Motion calls fetch the
 * Bullet body through Built, while forces and torques go through Pushable, which also refuses
 * kinematic bodies and wakes sleeping ones. Without a Bullet body in the world, reads give zero or
 * false and writes do nothing.
 */
#include "engine/rigid_body.h"

#include "engine/game_object.h"
#include "engine/physics_world.h"

namespace engine {
namespace {

// The Bullet body, built first if this body is new. Null while its object is inactive.
btRigidBody* Built(const RigidBody& body) {
  PhysicsWorld& world = PhysicsWorld::Instance();
  const BodyEntry* entry = world.Find(body);
  // Syncing here lets a force or velocity given right after the component is created take effect
  // instead of being dropped. The entry is then looked up afresh rather than reused across Sync.
  if (entry && !entry->rigid) {
    world.Sync();
    entry = world.Find(body);
  }
  return entry && entry->inWorld ? entry->rigid.get() : nullptr;
}

// A push wakes a sleeping body; an awake one keeps counting towards sleep, so a steady push
// that moves nothing (a brake, a hold) lets it fall asleep.
void Wake(btRigidBody& rigid) {
  if (!rigid.isActive()) rigid.activate(true);
}

// Kinematic bodies are moved by their transform alone.
btRigidBody* Pushable(const RigidBody& body) {
  if (body.isKinematic) return nullptr;
  btRigidBody* rigid = Built(body);
  if (rigid) Wake(*rigid);
  return rigid;
}

// Keeps the factor positive when the mass field is zero or negative: with mass 0, an acceleration
// of 10 becomes a force of 0.001.
float Mass(const RigidBody& body) { return std::max(body.mass, 1e-4f); }

}  // namespace

RigidBody::RigidBody() { PhysicsWorld::Instance().Add(*this); }

RigidBody::~RigidBody() { PhysicsWorld::Instance().Remove(*this); }

Vector3 RigidBody::Velocity() const {
  const btRigidBody* rigid = Built(*this);
  return rigid ? FromBullet(rigid->getLinearVelocity()) : Vector3{};
}

void RigidBody::SetVelocity(Vector3 velocity) {
  if (btRigidBody* rigid = Built(*this)) {
    rigid->setLinearVelocity(ToBullet(velocity));
    // Setting zero does not wake the body, so code that stops a resting body every frame leaves it
    // asleep.
    if (velocity.SqrMagnitude() > 0) Wake(*rigid);
  }
}

Vector3 RigidBody::AngularVelocity() const {
  const btRigidBody* rigid = Built(*this);
  // Bullet works in radians per second; about 3.14 there is 180 here.
  return rigid ? FromBullet(rigid->getAngularVelocity()) * RAD_TO_DEG : Vector3{};
}

void RigidBody::SetAngularVelocity(Vector3 degreesPerSecond) {
  if (btRigidBody* rigid = Built(*this)) {
    rigid->setAngularVelocity(ToBullet(degreesPerSecond * DEG_TO_RAD));
    if (degreesPerSecond.SqrMagnitude() > 0) Wake(*rigid);
  }
}

Vector3 RigidBody::WorldCenterOfMass() const { return transform().TransformPoint(centerOfMass); }

Vector3 RigidBody::GetPointVelocity(Vector3 worldPoint) const {
  const btRigidBody* rigid = Built(*this);
  if (!rigid) return {};
  // Bullet expects the offset from the centre of mass, in world axes, and adds the spin's share at
  // that offset to the linear velocity.
  return FromBullet(rigid->getVelocityInLocalPoint(ToBullet(worldPoint) - rigid->getCenterOfMassPosition()));
}

void RigidBody::AddForce(Vector3 force, ForceMode mode) {
  btRigidBody* rigid = Pushable(*this);
  if (!rigid) return;
  // Forces gather until the next step, impulses change the velocity at once. With mass 2, an
  // Acceleration of 10 is a force of 20, an Impulse of 10 adds 5 to the velocity, and a
  // VelocityChange of 3 is an impulse of 6 that adds 3.
  switch (mode) {
    case ForceMode::Force: rigid->applyCentralForce(ToBullet(force)); break;
    case ForceMode::Acceleration: rigid->applyCentralForce(ToBullet(force * Mass(*this))); break;
    case ForceMode::Impulse: rigid->applyCentralImpulse(ToBullet(force)); break;
    case ForceMode::VelocityChange: rigid->applyCentralImpulse(ToBullet(force * Mass(*this))); break;
  }
}

void RigidBody::AddRelativeForce(Vector3 localForce, ForceMode mode) {
  AddForce(transform().TransformDirection(localForce), mode);
}

// Unlike SetAngularVelocity, nothing is converted from degrees here: the mass-free modes take
// radians.
void RigidBody::AddTorque(Vector3 torque, ForceMode mode) {
  btRigidBody* rigid = Pushable(*this);
  if (!rigid) return;
  btVector3 value = ToBullet(torque);
  // The mass-free modes turn an angular acceleration into a torque through the inertia.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange)
    value = rigid->getInvInertiaTensorWorld().inverse() * value;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) rigid->applyTorque(value);
  else rigid->applyTorqueImpulse(value);
}

void RigidBody::AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
  btRigidBody* rigid = Pushable(*this);
  if (!rigid) return;
  // Bullet wants the lever arm, not the world point: a centre at (0, 1, 0) and a point at (0, 3,
  // 0) give (0, 2, 0).
  btVector3 arm = ToBullet(worldPosition) - rigid->getCenterOfMassPosition();
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) force = force * Mass(*this);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) rigid->applyForce(ToBullet(force), arm);
  else rigid->applyImpulse(ToBullet(force), arm);
}

void RigidBody::MovePosition(Vector3 position) { transform().SetPosition(position); }

void RigidBody::MoveRotation(Quaternion rotation) { transform().SetRotation(rotation); }

bool RigidBody::IsSleeping() const {
  const btRigidBody* rigid = Built(*this);
  return rigid && !rigid->isActive();
}

// The velocities are cleared first so that the body does not resume its old motion when woken. The
// state is forced because Bullet's plain setter ignores the change in some states.
void RigidBody::Sleep() {
  if (btRigidBody* rigid = Built(*this); rigid && !isKinematic) {
    rigid->setLinearVelocity(btVector3(0, 0, 0));
    rigid->setAngularVelocity(btVector3(0, 0, 0));
    rigid->forceActivationState(ISLAND_SLEEPING);
  }
}

void RigidBody::WakeUp() {
  if (btRigidBody* rigid = Built(*this); rigid && !isKinematic) {
    rigid->forceActivationState(ACTIVE_TAG);
    // Forcing the state alone would leave Bullet's sleep timer running; activate also resets it,
    // so the body gets its full time before it may sleep again.
    rigid->activate(true);
  }
}

}  // namespace engine
