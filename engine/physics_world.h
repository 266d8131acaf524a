#pragma once
// The Bullet side of the physics components. Internal to the engine: only its source files
// include this (and with it Bullet).
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class Collider;
class RigidBody;
class WheelCollider;

inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// What a Bullet object's user index says it is; its user pointer is then the entry.
inline constexpr int STATIC_COLLIDER_OBJECT = 1;
inline constexpr int BODY_OBJECT = 2;

struct Pose {
  Vector3 position;
  Quaternion rotation;
  bool operator==(const Pose&) const = default;
};

// Casts the wheels' suspension rays, skipping its own body and triggers, and remembers what
// each wheel hit.
class WheelRaycaster final : public btVehicleRaycaster {
 public:
  WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
  void BeginUpdate() { next_ = 0; }
  const btCollisionObject* HitBy(int wheel) const;
  // The object leaves the world: no wheel may still name it as its ground.
  void Forget(const btCollisionObject& object) {
    std::replace(hits_.begin(), hits_.end(), &object, static_cast<const btCollisionObject*>(nullptr));
  }

 private:
  btCollisionWorld& world_;
  const btCollisionObject& chassis_;
  std::vector<const btCollisionObject*> hits_;
  std::size_t next_ = 0;
};

class Vehicle final : public btRaycastVehicle {
 public:
  Vehicle(const btVehicleTuning& tuning, btRigidBody* chassis, std::unique_ptr<WheelRaycaster> raycaster)
      : btRaycastVehicle(tuning, chassis, raycaster.get()), raycaster_(std::move(raycaster)) {}
  void updateAction(btCollisionWorld* world, btScalar step) override {
    // A sleeping chassis would drop the wheels' pushes anyway; its wheels keep the contact
    // they had when it fell asleep.
    if (!getRigidBody()->isActive()) return;
    raycaster_->BeginUpdate();
    btRaycastVehicle::updateAction(world, step);
  }
  const WheelRaycaster& Raycaster() const { return *raycaster_; }
  WheelRaycaster& Raycaster() { return *raycaster_; }

 private:
  std::unique_ptr<WheelRaycaster> raycaster_;
};

struct ColliderEntry {
  Collider* collider = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  // The shape's settings when it was made; a difference means it is made again.
  std::vector<double> shapeKey;
  // Order of creation: contacts are reported in this order, the same on every run.
  std::uint64_t serial = 0;
  // Where the collider sits: in a body's compound shape, or on its own as a static object.
  RigidBody* body = nullptr;
  int childIndex = -1;
  std::unique_ptr<btCollisionObject> staticObject;
  Pose staticPose;
  bool inWorld = false;
  Event<>::ListenerId terrainListener = 0;
  std::weak_ptr<void> listenedTerrain;
};

struct BodyEntry {
  RigidBody* body = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
  std::vector<Collider*> colliders;
  // What the compound was built from; poses of its children are updated in place.
  std::vector<double> buildKey;
  bool needsBuild = false;
  std::vector<Pose> childPoses;
  Pose pose;
  float mass = -1;
  // Before the step, for the impact speed of new contacts: after it the solver has stopped them.
  Vector3 velocityBeforeStep;
  std::uint64_t serial = 0;
  bool inWorld = false;
  bool kinematic = false;
  bool trigger = false;
  std::vector<WheelCollider*> wheels;
  std::unique_ptr<Vehicle> vehicle;
};

// Makes the dispatcher test boxes, spheres and capsules against height fields by a quicker
// route with the same contacts; the functions returned must outlive the dispatcher's use.
std::vector<std::unique_ptr<btCollisionAlgorithmCreateFunc>> UseTerrainContacts(btCollisionDispatcher& dispatcher);

class PhysicsWorld {
 public:
  static PhysicsWorld& Instance();
  PhysicsWorld();
  ~PhysicsWorld();

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(RigidBody& body);
  void Remove(RigidBody& body);
  void Add(WheelCollider& wheel);
  void Remove(WheelCollider& wheel);

  // Brings Bullet up to date with the components and their transforms.
  void Sync();
  void Step(float seconds);
  // Takes everything out of Bullet and starts it afresh; the components stay registered.
  void Clear();

  btDiscreteDynamicsWorld& World() { return *world_; }
  Vector3 gravity{0, -9.81f, 0};
  std::array<std::uint32_t, 32> layerCollisions;

  BodyEntry* Find(const RigidBody& body);
  const BodyEntry* Find(const RigidBody& body) const;
  ColliderEntry* Find(const Collider& collider);
  // The collider a Bullet object (and child shape) stands for.
  Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
  // The body a wheel drives, and the wheel's index in its vehicle; null when not built.
  const BodyEntry* WheelOwner(const WheelCollider& wheel, int& index) const;
  // The pose of the Bullet body frame for a body's object.
  static Pose BodyFrame(const RigidBody& body);

 private:
  void Build();
  void RemoveAllFromWorld();
  void SyncCollider(ColliderEntry& entry);
  void SyncBody(BodyEntry& entry, const std::vector<ColliderEntry*>& colliders,
                const std::vector<WheelCollider*>& wheels);
  void BuildBody(BodyEntry& entry, const std::vector<ColliderEntry*>& colliders);
  // The wheels are the body's active ones, in creation order.
  void SyncVehicle(BodyEntry& entry, const std::vector<WheelCollider*>& wheels);
  void ApplyBodySettings(BodyEntry& entry);
  void PushPose(BodyEntry& entry);
  void PullPoses();
  void RemoveFromWorld(BodyEntry& entry);
  void RemoveFromWorld(ColliderEntry& entry);
  void DetachFromBody(ColliderEntry& entry);
  void WakeBodiesIn(const btCollisionObject& terrain, const Bounds& region);
  // Static objects count as asleep, so one that appears or moves wakes the bodies it touches.
  void WakeBodiesTouching(const btCollisionObject& object);
  void ReportContacts();
  // Its contacts, and the wheels standing on it: both would point at a freed object.
  void ForgetContactsOf(const btCollisionObject* object);

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::vector<std::unique_ptr<btCollisionAlgorithmCreateFunc>> terrainContacts_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::unordered_map<const Collider*, std::unique_ptr<ColliderEntry>> colliders_;
  std::unordered_map<const RigidBody*, std::unique_ptr<BodyEntry>> bodies_;
  // Creation order, so the world is built the same way every run.
  std::vector<Collider*> colliderOrder_;
  std::vector<RigidBody*> bodyOrder_;
  std::vector<WheelCollider*> wheelOrder_;
  std::uint64_t lastSerial_ = 0;

  struct ContactKey {
    const btCollisionObject* a;
    const btCollisionObject* b;
    bool operator==(const ContactKey&) const = default;
  };
  struct ContactKeyHash {
    std::size_t operator()(const ContactKey& key) const {
      return std::hash<const void*>()(key.a) * 31 ^ std::hash<const void*>()(key.b);
    }
  };
  struct ContactState {
    Handle<Collider> colliderA, colliderB;
    std::uint64_t serialA = 0, serialB = 0;
    bool trigger = false;
  };
  std::unordered_map<ContactKey, ContactState, ContactKeyHash> contacts_;
};

}  // namespace engine
