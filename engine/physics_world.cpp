// Keeping Bullet's world in step with the physics components.
#include "engine/physics_world.h"

#include <algorithm>
#include <cstring>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/rigid_body.h"
#include "engine/terrain_data.h"
#include "engine/time.h"
#include "engine/wheel_collider.h"

namespace engine {
namespace {

// Pairs of static objects never meet; other pairs meet unless their layers are set apart.
class LayerFilter final : public btOverlapFilterCallback {
 public:
  explicit LayerFilter(const std::array<std::uint32_t, 32>& collisions) : collisions_(collisions) {}
  // Once installed, this takes the place of Bullet's own group and mask test when the broadphase
  // considers a new pair.
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (!a || !b) return true;
    // Bullet also flags bodies of zero mass as static, and kinematic bodies are given zero mass,
    // so a kinematic body meets neither static colliders nor other kinematic bodies.
    if (a->isStaticObject() && b->isStaticObject()) return false;
    // The mask keeps the index and the shift within 0..31; a layer of 33 would act as layer 1.
    auto layerA = static_cast<std::size_t>(a->getUserIndex2() & 31), layerB = static_cast<std::size_t>(b->getUserIndex2() & 31);
    // Bit 5 of row 3 says whether layers 3 and 5 meet: with row 3 at 0xFFFFFFDF the result is 0.
    // Only the first object's row is read, and Bullet decides which object is first, so the table
    // has to be kept symmetric.
    return ((collisions_[layerA] >> layerB) & 1u) != 0;
  }

 private:
  // Refers to the table in PhysicsWorld, so a changed layer setting is seen without making a new
  // filter.
  const std::array<std::uint32_t, 32>& collisions_;
};

btTransform ToBullet(const Pose& pose) { return btTransform(ToBullet(pose.rotation), ToBullet(pose.position)); }

// The calls are qualified because this overload hides the ones in the enclosing namespace, and
// Bullet's global types do not lead argument lookup there.
Pose FromBullet(const btTransform& transform) {
  return {engine::FromBullet(transform.getOrigin()), engine::FromBullet(transform.getRotation())};
}

// Mirrored objects have negative scale, while Bullet's shapes need positive extents.
Vector3 Absolute(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// The world pose of a collider's shape.
Pose ShapePose(const Collider& collider) {
  // Terrain ignores the object's transform and is never rotated. A position of zero and a size of
  // (100, 20, 100) give a centre of (50, 10, 50). The data must not be null here; ShapeKey returns
  // an empty key in that case, and SyncCollider then stops before asking for a pose.
  if (auto* terrain = dynamic_cast<const HeightfieldCollider*>(&collider)) {
    // Bullet centres a height field on its bounds; the terrain's corner sits at its position.
    const TerrainData& data = *terrain->terrainData;
    return {data.position + Vector3{data.size.x * 0.5f, data.size.y * 0.5f, data.size.z * 0.5f}, {}};
  }
  const Transform& transform = collider.transform();
  return {transform.TransformPoint(collider.center), transform.Rotation()};
}

// Lists the numbers a shape is made from, so that SyncCollider can tell by comparison whether to
// rebuild it. An empty key means the collider has no shape for now. The number after the trigger
// flag tells the kinds apart, so a sphere cannot match a box.
std::vector<double> ShapeKey(const Collider& collider) {
  Vector3 scale = Absolute(collider.transform().LossyScale());
  // The trigger flag is included because a body works out its own trigger state only when it is
  // rebuilt, and this makes a change of the flag cause that.
  std::vector<double> key{collider.isTrigger ? 1.0 : 0.0};
  if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    key.insert(key.end(), {1, box->size.x * scale.x, box->size.y * scale.y, box->size.z * scale.z});
  } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    key.insert(key.end(), {2, sphere->radius * std::max({scale.x, scale.y, scale.z})});
  } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    key.insert(key.end(), {3, capsule->radius, capsule->height, double(capsule->direction), scale.x, scale.y, scale.z});
  } else if (auto* terrain = dynamic_cast<const HeightfieldCollider*>(&collider)) {
    if (!terrain->terrainData) return {};
    const TerrainData& data = *terrain->terrainData;
    // Bullet holds a raw pointer to the heights, so a reallocated array needs a new shape. Edits
    // made in place leave the key unchanged; the terrain listener in SyncCollider deals with
    // those.
    auto address = reinterpret_cast<std::uintptr_t>(data.Heights().data());
    key.insert(key.end(), {4, double(address), double(data.HeightmapResolution()), data.size.x, data.size.y,
                           data.size.z});
  } else {
    return {};
  }
  return key;
}

// Expects a collider for which ShapeKey gave a non-empty key, as it reads terrainData unchecked.
// The caller owns the result and must keep it alive while a static object or a compound points at
// it.
std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider) {
  Vector3 scale = Absolute(collider.transform().LossyScale());
  if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    // Bullet takes half extents: a size of 2 at scale 3 gives 3.
    Vector3 half = Scale(Absolute(box->size), scale) * 0.5f;
    return std::make_unique<btBoxShape>(ToBullet(half));
  }
  // A sphere cannot be stretched, so the largest of the three scales sets its radius.
  if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider))
    return std::make_unique<btSphereShape>(std::fabs(sphere->radius) * std::max({scale.x, scale.y, scale.z}));
  if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    int axis = std::clamp(capsule->direction, 0, 2);
    // Height grows with the scale along the capsule's axis, radius with the larger of the other
    // two, since the cross-section has to stay round.
    float along = axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z;
    float across = axis == 0 ? std::max(scale.y, scale.z) : axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y);
    float radius = std::fabs(capsule->radius) * across;
    // Bullet's height leaves out the two caps: height 2 and radius 0.5 give a cylinder of 1. A
    // height below the diameter gives 0, which is a sphere.
    float cylinder = std::max(std::fabs(capsule->height) * along - 2 * radius, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
  if (auto* terrain = dynamic_cast<const HeightfieldCollider*>(&collider)) {
    const TerrainData& data = *terrain->terrainData;
    int resolution = data.HeightmapResolution();
    // Bullet reads the terrain's own array: heights 0..1, scaled to the world by the shape.
    auto shape = std::make_unique<btHeightfieldTerrainShape>(resolution, resolution, data.Heights().data(), 0.0f,
                                                             1.0f, 1, false);
    // The grid has samples one unit apart until this stretches it to the terrain's spacing.
    shape->setLocalScaling(ToBullet(data.SampleSpacing()));
    return shape;
  }
  return nullptr;
}

template <class T>
void EraseFrom(std::vector<T*>& list, const T* item) {
  // The rest keep their order. Sync and PullPoses walk these lists, so order of creation stays the
  // order in which objects enter Bullet.
  std::erase(list, item);
}

}  // namespace

PhysicsWorld& PhysicsWorld::Instance() {
  // Never destroyed: objects still alive at exit unregister from it in their destructors.
  static PhysicsWorld* world = new PhysicsWorld;
  return *world;
}

PhysicsWorld::PhysicsWorld() {
  layerCollisions.fill(0xFFFFFFFFu);
  Build();
}

// Creates the parts in order of need, as each holds raw pointers to earlier ones. The layer table
// and gravity are not touched, so they carry over when Clear calls this.
void PhysicsWorld::Build() {
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  // The dispatcher stores bare pointers to these creation functions, so they are owned here and
  // must outlive it.
  terrainContacts_ = UseTerrainContacts(*dispatcher_);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     configuration_.get());
  filter_ = std::make_unique<LayerFilter>(layerCollisions);
  // Has to be in place before any object is added, or early pairs would go through Bullet's
  // default filter.
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  world_->setGravity(engine::ToBullet(gravity));
}

PhysicsWorld::~PhysicsWorld() { RemoveAllFromWorld(); }

// Takes the Bullet objects out but keeps the components registered; the next Sync adds them again.
void PhysicsWorld::RemoveAllFromWorld() {
  for (auto& [body, entry] : bodies_) RemoveFromWorld(*entry);
  for (auto& [collider, entry] : colliders_) RemoveFromWorld(*entry);
  contacts_.clear();
}

void PhysicsWorld::Clear() {
  // Removal goes through world_, so it must come before the reset. The parts are then released
  // with users ahead of what they point at.
  RemoveAllFromWorld();
  // An emptied Bullet world still remembers its past (the broadphase tree and its proxy
  // numbers, pooled contact manifolds), and that changes the order later contacts are
  // solved in: only a new world gives a seed the same match whatever ran before it.
  world_.reset();
  filter_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  terrainContacts_.clear();
  configuration_.reset();
  Build();
}

// Only registers the collider; its shape and Bullet object are made at the next Sync, when its
// settings and parents are read.
void PhysicsWorld::Add(Collider& collider) {
  auto entry = std::make_unique<ColliderEntry>();
  entry->collider = &collider;
  // Bodies and colliders draw from the same counter, so a serial is unique across both and shows
  // order of creation. Contact events are sorted by it.
  entry->serial = ++lastSerial_;
  colliders_[&collider] = std::move(entry);
  colliderOrder_.push_back(&collider);
}

// The order matters: the static object leaves the world and the body lets go of its compound
// before erasing the entry frees the shape they point at. A collider that is not registered is
// ignored.
void PhysicsWorld::Remove(Collider& collider) {
  auto found = colliders_.find(&collider);
  if (found == colliders_.end()) return;
  ColliderEntry& entry = *found->second;
  RemoveFromWorld(entry);
  DetachFromBody(entry);
  colliders_.erase(found);
  EraseFrom(colliderOrder_, &collider);
}

void PhysicsWorld::Add(RigidBody& body) {
  auto entry = std::make_unique<BodyEntry>();
  entry->body = &body;
  entry->serial = ++lastSerial_;
  bodies_[&body] = std::move(entry);
  bodyOrder_.push_back(&body);
}

void PhysicsWorld::Remove(RigidBody& body) {
  auto found = bodies_.find(&body);
  if (found == bodies_.end()) return;
  RemoveFromWorld(*found->second);
  // These colliders outlive the body, so their pointers to it are cleared. The next Sync gives
  // them another parent body or makes them static.
  for (auto& [collider, entry] : colliders_)
    if (entry->body == &body) entry->body = nullptr;
  bodies_.erase(found);
  EraseFrom(bodyOrder_, &body);
}

void PhysicsWorld::Add(WheelCollider& wheel) { wheelOrder_.push_back(&wheel); }

void PhysicsWorld::Remove(WheelCollider& wheel) {
  EraseFrom(wheelOrder_, &wheel);
  // Bullet's wheels are matched to components by index, so the whole vehicle is dropped rather
  // than one wheel. The next Sync builds it again from the wheels that remain.
  for (auto& [body, entry] : bodies_)
    if (std::find(entry->wheels.begin(), entry->wheels.end(), &wheel) != entry->wheels.end()) {
      if (entry->vehicle) world_->removeAction(entry->vehicle.get());
      entry->vehicle.reset();
      entry->wheels.clear();
    }
}

BodyEntry* PhysicsWorld::Find(const RigidBody& body) {
  auto found = bodies_.find(&body);
  return found == bodies_.end() ? nullptr : found->second.get();
}

const BodyEntry* PhysicsWorld::Find(const RigidBody& body) const {
  auto found = bodies_.find(&body);
  return found == bodies_.end() ? nullptr : found->second.get();
}

ColliderEntry* PhysicsWorld::Find(const Collider& collider) {
  auto found = colliders_.find(&collider);
  return found == colliders_.end() ? nullptr : found->second.get();
}

// Turns a Bullet object back into a component through the user index and pointer set when it was
// made. For a body the child index picks the collider, as BuildBody adds children and colliders in
// the same order.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
  if (!object) return nullptr;
  if (object->getUserIndex() == STATIC_COLLIDER_OBJECT) return static_cast<ColliderEntry*>(object->getUserPointer())->collider;
  if (object->getUserIndex() == BODY_OBJECT) {
    auto* body = static_cast<BodyEntry*>(object->getUserPointer());
    if (body->colliders.empty()) return nullptr;
    // Bullet gives -1 where a contact has no child index; the first collider then stands for the
    // body.
    if (childIndex < 0 || childIndex >= static_cast<int>(body->colliders.size())) childIndex = 0;
    return body->colliders[static_cast<std::size_t>(childIndex)];
  }
  return nullptr;
}

// The index is the wheel's place in the Bullet vehicle. It is left unchanged when null is
// returned, as happens for a wheel no vehicle has been built with.
const BodyEntry* PhysicsWorld::WheelOwner(const WheelCollider& wheel, int& index) const {
  for (const auto& [body, entry] : bodies_) {
    if (!entry->vehicle) continue;
    auto found = std::find(entry->wheels.begin(), entry->wheels.end(), &wheel);
    if (found == entry->wheels.end()) continue;
    index = static_cast<int>(found - entry->wheels.begin());
    return entry.get();
  }
  return nullptr;
}

// Bullet takes a body's origin to be its centre of mass, so this is the frame exchanged with it,
// not the object's own position.
Pose PhysicsWorld::BodyFrame(const RigidBody& body) {
  const Transform& transform = body.transform();
  return {transform.TransformPoint(body.centerOfMass), transform.Rotation()};
}

// Can be called repeatedly. The rigid body and compound are kept for a later return, but the
// vehicle is destroyed and has to be rebuilt.
void PhysicsWorld::RemoveFromWorld(BodyEntry& entry) {
  if (entry.vehicle) world_->removeAction(entry.vehicle.get());
  entry.vehicle.reset();
  entry.wheels.clear();
  if (entry.rigid && entry.inWorld) {
    // Contacts are keyed by address, so they go while the object still exists; otherwise a new
    // object at the same address could pass for the old one.
    ForgetContactsOf(entry.rigid.get());
    world_->removeRigidBody(entry.rigid.get());
  }
  entry.inWorld = false;
}

void PhysicsWorld::RemoveFromWorld(ColliderEntry& entry) {
  if (entry.staticObject && entry.inWorld) {
    ForgetContactsOf(entry.staticObject.get());
    world_->removeCollisionObject(entry.staticObject.get());
  }
  entry.inWorld = false;
  // The listener refers to the static object, so it must be gone before that object is destroyed.
  // If the terrain data has already been freed, there is nothing to unsubscribe from.
  if (auto terrain = std::static_pointer_cast<TerrainData>(entry.listenedTerrain.lock()))
    terrain->HeightsChanged().RemoveListener(entry.terrainListener);
  entry.listenedTerrain.reset();
}

void PhysicsWorld::DetachFromBody(ColliderEntry& entry) {
  // The body's compound shape points at this collider's shape: out of the world it goes,
  // to be rebuilt at the next sync, before the shape changes.
  if (!entry.body) return;
  if (BodyEntry* body = Find(*entry.body)) {
    RemoveFromWorld(*body);
    body->needsBuild = true;
  }
  entry.body = nullptr;
}

// Colliders come first: that pass settles which body each belongs to and renews changed shapes,
// and the bodies are then built from the result. Going through the lists in creation order keeps
// the children of a compound in a steady order, so an unchanged body is not rebuilt.
void PhysicsWorld::Sync() {
  std::unordered_map<const RigidBody*, std::vector<ColliderEntry*>> bodyColliders;
  for (Collider* collider : colliderOrder_) {
    ColliderEntry& entry = *colliders_[collider];
    SyncCollider(entry);
    if (entry.body && entry.shape) bodyColliders[entry.body].push_back(&entry);
  }
  // Each wheel's body is looked up once here, not once for every body in the world.
  std::unordered_map<const RigidBody*, std::vector<WheelCollider*>> bodyWheels;
  for (WheelCollider* wheel : wheelOrder_)
    if (wheel->gameObject().ActiveInHierarchy())
      if (const RigidBody* body = wheel->GetComponentInParent<RigidBody>()) bodyWheels[body].push_back(wheel);
  // Shared empty lists let a body without colliders or wheels go through the same call with no
  // copy made.
  static const std::vector<ColliderEntry*> noColliders;
  static const std::vector<WheelCollider*> noWheels;
  for (RigidBody* body : bodyOrder_) {
    auto colliders = bodyColliders.find(body);
    auto wheels = bodyWheels.find(body);
    SyncBody(*bodies_[body], colliders == bodyColliders.end() ? noColliders : colliders->second,
             wheels == bodyWheels.end() ? noWheels : wheels->second);
  }
}

// Leaves the collider in one of three states: without a shape when inactive or incomplete, as a
// child shape for its body's compound, or as a static object of its own in the world.
void PhysicsWorld::SyncCollider(ColliderEntry& entry) {
  Collider& collider = *entry.collider;
  bool active = collider.gameObject().ActiveInHierarchy();
  std::vector<double> key = active ? ShapeKey(collider) : std::vector<double>{};
  if (key.empty()) {
    RemoveFromWorld(entry);
    DetachFromBody(entry);
    entry.shape.reset();
    entry.shapeKey.clear();
    entry.body = nullptr;
    return;
  }
  // The static object and the body both point at the old shape, so both are taken out of the world
  // before it is replaced. The static object is then discarded, to be made again around the new
  // one.
  if (key != entry.shapeKey || !entry.shape) {
    RemoveFromWorld(entry);
    DetachFromBody(entry);
    entry.shape = MakeShape(collider);
    entry.shapeKey = key;
    entry.staticObject.reset();
  }
  auto* terrain = dynamic_cast<HeightfieldCollider*>(&collider);
  // Terrain stays static even under a body. A collider that has changed parents needs no detaching
  // here: the old body's key no longer lists it, so SyncBody rebuilds that body in the same Sync.
  entry.body = terrain ? nullptr : collider.GetComponentInParent<RigidBody>();
  if (entry.body) {
    // A collider that has come under a body must not stay behind as a static obstacle as well.
    if (entry.inWorld) RemoveFromWorld(entry);
    entry.staticObject.reset();
    return;
  }

  if (!entry.staticObject) {
    entry.staticObject = std::make_unique<btCollisionObject>();
    entry.staticObject->setCollisionShape(entry.shape.get());
    entry.staticObject->setUserIndex(STATIC_COLLIDER_OBJECT);
    entry.staticObject->setUserPointer(&entry);
    entry.staticObject->setUserIndex3(static_cast<int>(entry.serial));
    // Recorded at creation so that the comparison further down does not take a new object for one
    // that moved.
    entry.staticPose = ShapePose(collider);
    entry.staticObject->setWorldTransform(ToBullet(entry.staticPose));
  }
  btCollisionObject& object = *entry.staticObject;
  // With no contact response Bullet still finds the contacts, which trigger events need, but
  // pushes nothing.
  int flags = btCollisionObject::CF_STATIC_OBJECT | (collider.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
  // These settings are not in the shape key, so they are written at each sync and take effect
  // without a rebuild.
  object.setCollisionFlags(flags);
  object.setFriction(collider.friction);
  object.setRestitution(collider.bounciness);
  object.setUserIndex2(collider.gameObject().layer);
  Pose pose = ShapePose(collider);
  if (!(pose == entry.staticPose)) {
    // What slept on it where it was, or sleeps where it now is, has to notice.
    if (entry.inWorld) WakeBodiesTouching(object);
    entry.staticPose = pose;
    object.setWorldTransform(ToBullet(pose));
    if (entry.inWorld) {
      // Raycasts go through the broadphase, so without this a query before the next step could
      // look for the object in its old place.
      world_->updateSingleAabb(&object);
      WakeBodiesTouching(object);
    }
  }
  if (!entry.inWorld) {
    world_->addCollisionObject(&object);
    // Bullet skips a pair only when neither side is awake; a static object that counted as
    // awake would keep every sleeping body on the ground in the contact tests.
    object.forceActivationState(ISLAND_SLEEPING);
    entry.inWorld = true;
    WakeBodiesTouching(object);
  }
  // Subscribes once. The pointer has expired when there was no subscription yet, when
  // RemoveFromWorld ended it, or when the data was freed.
  if (terrain && entry.listenedTerrain.expired()) {
    // A crater wakes what rests on it, or sleeping bodies would hover over the hole.
    std::weak_ptr<TerrainData> watched = terrain->terrainData;
    entry.listenedTerrain = std::static_pointer_cast<void>(terrain->terrainData);
    // The listener holds the terrain weakly, because the terrain holds the listener and a strong
    // pointer back would keep the data alive for good.
    entry.terrainListener = terrain->terrainData->HeightsChanged().AddListener([this, watched, &object](const TerrainRegion& region) {
      auto data = watched.lock();
      if (!data) return;
      Vector3 spacing = data->SampleSpacing();
      // Turns grid cells into a world box: with a spacing of 2, a region at x 10 with width 5
      // covers 20 to 30 from the terrain's corner. The full height is taken, as the region says
      // nothing about it, and one unit is added on each side to reach bodies at the rim.
      Vector3 low = data->position + Vector3{region.x * spacing.x, 0, region.z * spacing.z};
      Vector3 high = data->position + Vector3{(region.x + region.width) * spacing.x, data->size.y,
                                              (region.z + region.length) * spacing.z};
      WakeBodiesIn(object, Bounds::FromMinMax(low - Vector3::One(), high + Vector3::One()));
    });
  }
}

namespace {

// Compares bounding boxes, not true shapes, so a body close by may be woken without touching.
bool Overlaps(const btCollisionObject& object, const btVector3& low, const btVector3& high) {
  btVector3 objectLow, objectHigh;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), objectLow, objectHigh);
  return TestAabbAgainstAabb2(low, high, objectLow, objectHigh);
}

}  // namespace

// Bodies already awake are passed over, so their countdown to sleep is not restarted.
void PhysicsWorld::WakeBodiesTouching(const btCollisionObject& object) {
  btVector3 low, high;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
  for (auto& [body, entry] : bodies_)
    if (entry->rigid && entry->inWorld && !entry->rigid->isActive() && Overlaps(*entry->rigid, low, high))
      entry->rigid->activate(true);
}

// Unlike WakeBodiesTouching this also activates bodies that are awake, so one about to fall asleep
// over changed ground starts its countdown again.
void PhysicsWorld::WakeBodiesIn(const btCollisionObject& terrain, const Bounds& region) {
  btVector3 low = engine::ToBullet(region.Min()), high = engine::ToBullet(region.Max());
  auto inRegion = [&](const btCollisionObject& object) { return Overlaps(object, low, high); };
  // Contact points remember the old surface and would hold a body up over the hole.
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
    btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* other = manifold->getBody0() == &terrain   ? manifold->getBody1()
                                     : manifold->getBody1() == &terrain ? manifold->getBody0()
                                                                        : nullptr;
    // The pair itself stays, so Bullet finds fresh points against the new surface in the next
    // step.
    if (other && inRegion(*other)) manifold->clearManifold();
  }
  for (auto& [body, entry] : bodies_)
    if (entry->rigid && entry->inWorld && inRegion(*entry->rigid)) entry->rigid->activate(true);
}

// The steps depend on each other: the body must exist before its settings, it must be in the world
// with its kinematic state known before the pose is pushed, and the vehicle reads the pose pushed
// just before.
void PhysicsWorld::SyncBody(BodyEntry& entry, const std::vector<ColliderEntry*>& colliders,
                            const std::vector<WheelCollider*>& wheels) {
  RigidBody& body = *entry.body;
  if (!body.gameObject().ActiveInHierarchy()) {
    RemoveFromWorld(entry);
    return;
  }
  Pose frame = BodyFrame(body);
  // Child shapes are placed relative to the centre of mass: with centerOfMass at y -0.5, a
  // collider centred on an unscaled object sits at y 0.5 in the compound.
  btTransform inverseFrame = ToBullet(frame).inverse();
  std::vector<double> key;
  std::vector<Pose> childPoses;
  // The body counts as a trigger only if it has colliders and every one is a trigger; one solid
  // collider is enough to make it push.
  bool trigger = !colliders.empty();
  for (ColliderEntry* collider : colliders) {
    key.insert(key.end(), collider->shapeKey.begin(), collider->shapeKey.end());
    // The compound points at particular shapes, so the serial forces a rebuild when one collider
    // replaces another of equal size.
    key.push_back(static_cast<double>(collider->serial));
    childPoses.push_back(FromBullet(inverseFrame * ToBullet(ShapePose(*collider->collider))));
    trigger = trigger && collider->collider->isTrigger;
  }
  if (!entry.rigid || entry.needsBuild || key != entry.buildKey) {
    entry.needsBuild = false;
    entry.trigger = trigger;
    entry.buildKey = key;
    // BuildBody places the children from these poses, so they are stored before the call.
    entry.childPoses = childPoses;
    BuildBody(entry, colliders);
  } else if (childPoses != entry.childPoses) {
    // When only positions changed, the children are moved in place, so the body keeps its
    // contacts. The bounds are recomputed once after the loop, not for each child.
    for (std::size_t i = 0; i < childPoses.size(); ++i)
      if (!(childPoses[i] == entry.childPoses[i]))
        entry.compound->updateChildTransform(static_cast<int>(i), ToBullet(childPoses[i]), false);
    entry.compound->recalculateLocalAabb();
    entry.childPoses = childPoses;
  }
  ApplyBodySettings(entry);
  PushPose(entry);
  SyncVehicle(entry, wheels);
}

void PhysicsWorld::BuildBody(BodyEntry& entry, const std::vector<ColliderEntry*>& colliders) {
  // The new body takes over the old one's motion, so adding or resizing a collider does not stop
  // it in flight.
  btVector3 velocity(0, 0, 0), spin(0, 0, 0);
  if (entry.rigid) {
    velocity = entry.rigid->getLinearVelocity();
    spin = entry.rigid->getAngularVelocity();
  }
  RemoveFromWorld(entry);
  // Goes before the compound is replaced, because the rigid body points at it.
  entry.rigid.reset();
  entry.compound = std::make_unique<btCompoundShape>();
  entry.colliders.clear();
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    colliders[i]->childIndex = static_cast<int>(i);
    entry.compound->addChildShape(ToBullet(entry.childPoses[i]), colliders[i]->shape.get());
    entry.colliders.push_back(colliders[i]->collider);
  }
  // The mass of 1 is provisional; ApplyBodySettings sets the real one. Without a motion state the
  // pose is read and written directly.
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, entry.compound.get());
  entry.rigid = std::make_unique<btRigidBody>(info);
  entry.rigid->setUserIndex(BODY_OBJECT);
  entry.rigid->setUserPointer(&entry);
  entry.rigid->setUserIndex3(static_cast<int>(entry.serial));
  // Otherwise Bullet would give the body the world's gravity when it is added, overriding
  // useGravity.
  entry.rigid->setFlags(entry.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  entry.pose = BodyFrame(*entry.body);
  entry.rigid->setWorldTransform(ToBullet(entry.pose));
  entry.rigid->setInterpolationWorldTransform(entry.rigid->getWorldTransform());
  entry.rigid->setLinearVelocity(velocity);
  entry.rigid->setAngularVelocity(spin);
  // No real mass can equal this, as ApplyBodySettings never goes below 1e-4.
  entry.mass = -1;
  entry.kinematic = !entry.body->isKinematic;  // forces the settings to be applied
}

// Mass and kinematic state are applied only when changed, since that takes the body out of the
// world and wakes it. The cheaper settings are written at every sync.
void PhysicsWorld::ApplyBodySettings(BodyEntry& entry) {
  RigidBody& body = *entry.body;
  btRigidBody& rigid = *entry.rigid;
  // Bullet reads a mass of zero as immovable, so a dynamic body keeps a tiny one.
  float mass = std::max(body.mass, 1e-4f);
  if (body.isKinematic != entry.kinematic || mass != entry.mass) {
    // Bullet sorts bodies into broadphase groups when they are added: take it out first.
    if (entry.inWorld) {
      world_->removeRigidBody(&rigid);
      entry.inWorld = false;
    }
    int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.isKinematic) {
      rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      rigid.setMassProps(0, btVector3(0, 0, 0));
      // Kept awake, so that moves made through its transform still reach what it touches.
      rigid.setActivationState(DISABLE_DEACTIVATION);
    } else {
      rigid.setCollisionFlags(flags);
      btVector3 inertia(0, 0, 0);
      // Without children there is no shape to work from, so a tenth of the mass is used on each
      // axis: mass 2 gives 0.2, the same as a solid sphere of radius 0.5.
      if (entry.compound->getNumChildShapes() > 0) entry.compound->calculateLocalInertia(mass, inertia);
      else inertia = btVector3(mass, mass, mass) * 0.1f;
      rigid.setMassProps(mass, inertia);
      // A plain state change is ignored by Bullet while deactivation is disabled, so a formerly
      // kinematic body could never sleep unless this is forced.
      rigid.forceActivationState(ACTIVE_TAG);
      rigid.activate(true);
    }
    rigid.updateInertiaTensor();
    entry.kinematic = body.isKinematic;
    entry.mass = mass;
  }
  int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  rigid.setCollisionFlags(flags | (entry.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  // Comes after the mass, because Bullet stores gravity as a force worked out from it.
  rigid.setGravity(body.useGravity ? engine::ToBullet(gravity) : btVector3(0, 0, 0));
  rigid.setDamping(std::clamp(body.drag, 0.0f, 1.0f), std::clamp(body.angularDrag, 0.0f, 1.0f));
  std::uint32_t frozen = body.constraints;
  // A factor of 0 cancels velocity changes along an axis: freezing position Y alone gives (1, 0,
  // 1).
  auto free = [frozen](std::uint32_t flag) { return (frozen & flag) ? 0.0f : 1.0f; };
  rigid.setLinearFactor({free(RigidBody::FreezePositionX), free(RigidBody::FreezePositionY),
                         free(RigidBody::FreezePositionZ)});
  rigid.setAngularFactor({free(RigidBody::FreezeRotationX), free(RigidBody::FreezeRotationY),
                          free(RigidBody::FreezeRotationZ)});
  rigid.setSleepingThresholds(body.sleepLinearThreshold, body.sleepAngularThreshold);
  // Bullet has one friction and one restitution per body, so the collider created first decides
  // for the whole compound.
  if (!entry.colliders.empty()) {
    rigid.setFriction(entry.colliders.front()->friction);
    rigid.setRestitution(entry.colliders.front()->bounciness);
  }
  rigid.setUserIndex2(body.gameObject().layer);
  // Also brings back bodies that were just built, reactivated, or taken out by Clear.
  if (!entry.inWorld) {
    world_->addRigidBody(&rigid);
    entry.inWorld = true;
  }
}

void PhysicsWorld::PushPose(BodyEntry& entry) {
  Pose frame = BodyFrame(*entry.body);
  // PullPoses stores the pose it wrote, so a difference here means the transform or centerOfMass
  // was changed from outside. Leaving early lets resting bodies sleep.
  if (frame == entry.pose) return;
  entry.pose = frame;
  btRigidBody& rigid = *entry.rigid;
  rigid.setWorldTransform(ToBullet(frame));
  // A kinematic body keeps its previous pose for interpolation, so Bullet works out the
  // velocity it pushes others with; a dynamic one is simply put there.
  if (!entry.kinematic) {
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    rigid.activate(true);
  }
  world_->updateSingleAabb(&rigid);
}

void PhysicsWorld::SyncVehicle(BodyEntry& entry, const std::vector<WheelCollider*>& wheels) {
  if (wheels.empty()) {
    if (entry.vehicle) world_->removeAction(entry.vehicle.get());
    entry.vehicle.reset();
    entry.wheels.clear();
    return;
  }
  btRigidBody& rigid = *entry.rigid;
  // Bullet's wheels line up with this list by index, so any change in it, even of order alone,
  // needs a new vehicle.
  if (!entry.vehicle || wheels != entry.wheels || entry.vehicle->getRigidBody() != &rigid) {
    if (entry.vehicle) world_->removeAction(entry.vehicle.get());
    btRaycastVehicle::btVehicleTuning tuning;
    entry.vehicle = std::make_unique<Vehicle>(tuning, &rigid, std::make_unique<WheelRaycaster>(*world_, rigid));
    // The numbers are axes: x points right, y up and z forward.
    entry.vehicle->setCoordinateSystem(0, 1, 2);
    for (WheelCollider* wheel : wheels) {
      (void)wheel;
      // Direction and axle stay as given here; the position, radius and rest length are
      // placeholders that the loop below overwrites.
      entry.vehicle->addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.4f, tuning, false);
    }
    world_->addAction(entry.vehicle.get());
    entry.wheels = wheels;
  }
  btTransform inverseFrame = ToBullet(entry.pose).inverse();
  bool driven = false;
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    const WheelCollider& wheel = *wheels[i];
    btWheelInfo& info = entry.vehicle->getWheelInfo(static_cast<int>(i));
    // Kept above zero because torques are divided by it.
    float radius = std::max(wheel.radius, 0.01f);
    info.m_chassisConnectionPointCS = inverseFrame * engine::ToBullet(wheel.transform().Position());
    info.m_wheelsRadius = radius;
    info.m_suspensionRestLength1 = std::max(wheel.suspensionDistance, 0.0f);
    // Bullet wants centimetres: a distance of 0.3 becomes 30.
    info.m_maxSuspensionTravelCm = std::max(wheel.suspensionDistance, 0.01f) * 100;
    info.m_suspensionStiffness = wheel.suspensionStiffness;
    info.m_wheelsDampingCompression = wheel.dampingCompression;
    info.m_wheelsDampingRelaxation = wheel.dampingRelaxation;
    info.m_maxSuspensionForce = wheel.maxSuspensionForce;
    info.m_frictionSlip = wheel.frictionSlip;
    info.m_rollInfluence = wheel.rollInfluence;
    // Bullet drives with a force at the contact and brakes with an impulse per step.
    info.m_engineForce = wheel.motorTorque / radius;
    // Brake torque 100 on a radius of 0.5 is a force of 200; over a step of 0.02 that makes an
    // impulse of 4.
    info.m_brake = std::max(wheel.brakeTorque, 0.0f) / radius * Time::fixedDeltaTime;
    float steering = wheel.steerAngle * DEG_TO_RAD;
    // The steering angle has to be compared before it is overwritten below. Braking does not
    // count, so a parked vehicle with its brakes on can sleep.
    driven = driven || wheel.motorTorque != 0 || info.m_steering != steering;
    info.m_steering = steering;
  }
  // A sleeping body would not respond to the engine or the steering.
  if (driven) rigid.activate(true);
}

}  // namespace engine
