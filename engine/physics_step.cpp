// One physics step: Bullet moves the bodies, the transforms follow, contacts are reported.
#include <algorithm>
#include <tuple>

#include "engine/behaviour.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/object_registry.h"
#include "engine/physics.h"
#include "engine/physics_world.h"
#include "engine/rigid_body.h"

namespace engine {
namespace {

// Runs one step from start to finish: components are synced into Bullet, velocities are noted,
// Bullet advances, poses are copied back to the transforms, and contacts are compared with the set
// kept from the step before. A pair of objects that is new gives an enter event, one that has gone
// gives an exit. The events are gathered and sorted before the first callback runs, because
// callbacks can destroy or deactivate objects. For that reason they carry handles, which are
// resolved again just before use.
struct ContactEvent {
  bool enter;
  bool trigger;
  Handle<Collider> a, b;
  std::uint64_t serialA, serialB;
  std::vector<ContactPoint> contactsForA;
  Vector3 velocityOfBRelativeToA;
};

// The behaviours to tell about a collider's contact: on its object, and on its body's object.
std::vector<Handle<Behaviour>> Receivers(Collider& collider) {
  std::vector<Handle<Behaviour>> receivers;
  for (Behaviour* behaviour : collider.gameObject().GetComponents<Behaviour>()) receivers.emplace_back(behaviour);
  // A body on the collider's own object is skipped here, or its behaviours would be told twice.
  if (RigidBody* body = collider.AttachedRigidBody(); body && &body->gameObject() != &collider.gameObject())
    for (Behaviour* behaviour : body->gameObject().GetComponents<Behaviour>()) receivers.emplace_back(behaviour);
  return receivers;
}

void Tell(Collider& self, Collider& other, const ContactEvent& event, bool selfIsA) {
  if (!self.gameObject().ActiveInHierarchy()) return;
  Collision collision;
  collision.gameObject = &other.gameObject();
  collision.collider = &other;
  collision.rigidBody = other.AttachedRigidBody();
  // With B moving at 3 along x and A at 1, the stored value is 2: A is told 2 and B is told -2.
  // Exit events carry zero.
  collision.relativeVelocity = selfIsA ? event.velocityOfBRelativeToA : -event.velocityOfBRelativeToA;
  if (event.enter) {
    collision.contacts = event.contactsForA;
    // The stored normals point towards A, so B gets them reversed in its own copy.
    if (!selfIsA)
      for (ContactPoint& point : collision.contacts) point.normal = -point.normal;
  }
  for (const Handle<Behaviour>& handle : Receivers(self)) {
    Behaviour* behaviour = handle.Get();
    // Checked for each receiver, since an earlier callback may have destroyed this behaviour or
    // switched the other object off.
    if (!behaviour || !other.gameObject().ActiveInHierarchy()) continue;
    ObjectRegistry::Guarded(*behaviour, "Contact", [&] {
      if (event.trigger) {
        if (event.enter) behaviour->OnTriggerEnter(other);
        else behaviour->OnTriggerExit(other);
      } else {
        if (event.enter) behaviour->OnCollisionEnter(collision);
        else behaviour->OnCollisionExit(collision);
      }
    });
  }
}

}  // namespace

void PhysicsWorld::Step(float seconds) {
  Sync();
  // Taken before the solver changes the velocities, so a contact reports the speed of approach and
  // not what is left after the impact.
  for (auto& [body, entry] : bodies_)
    entry->velocityBeforeStep = entry->rigid ? engine::FromBullet(entry->rigid->getLinearVelocity()) : Vector3{};
  // Zero substeps makes Bullet take a single step of exactly this length, with no splitting and no
  // interpolation.
  world_->stepSimulation(seconds, 0);
  PullPoses();
  ReportContacts();
}

void PhysicsWorld::PullPoses() {
  for (RigidBody* body : bodyOrder_) {
    BodyEntry& entry = *bodies_[body];
    // Kinematic bodies follow their transforms, not the reverse, and sleeping ones have not moved.
    if (!entry.rigid || !entry.inWorld || entry.kinematic || !entry.rigid->isActive()) continue;
    const btTransform& frame = entry.rigid->getWorldTransform();
    Quaternion rotation = engine::FromBullet(frame.getRotation());
    Transform& transform = body->transform();
    transform.SetRotation(rotation);
    // Bullet's origin is the centre of mass, so the object's position is found by subtracting the
    // offset, turned by the rotation just set. With centerOfMass at y -0.5, no turn and unit
    // scale, an origin at y 2 puts the object at 2.5.
    Vector3 offset = transform.TransformPoint(body->centerOfMass) - transform.Position();
    transform.SetPosition(engine::FromBullet(frame.getOrigin()) - offset);
    // What the next sync will read back, so it does not take this for a teleport.
    entry.pose = BodyFrame(*body);
  }
}

// Dropped pairs give no exit event, and objects that touch again later give a new enter.
void PhysicsWorld::ForgetContactsOf(const btCollisionObject* object) {
  std::erase_if(contacts_, [object](const auto& contact) { return contact.first.a == object || contact.first.b == object; });
  for (auto& [body, entry] : bodies_)
    if (entry->vehicle) entry->vehicle->Raycaster().Forget(*object);
}

void PhysicsWorld::ReportContacts() {
  std::unordered_map<ContactKey, ContactState, ContactKeyHash> current;
  std::vector<ContactEvent> events;
  int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
    // Bullet keeps a manifold while bounding boxes overlap, even with no point of contact.
    if (manifold->getNumContacts() == 0) continue;
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    const btManifoldPoint& first = manifold->getContactPoint(0);
    int childA = first.m_index0, childB = first.m_index1;
    // Bullet may list a pair in either order; putting the lower serial first gives the same key in
    // every step. The child indices have to be swapped along with the objects.
    bool swapped = a->getUserIndex3() > b->getUserIndex3();
    if (swapped) {
      std::swap(a, b);
      std::swap(childA, childB);
    }
    Collider* colliderA = ColliderOf(a, childA);
    Collider* colliderB = ColliderOf(b, childB);
    if (!colliderA || !colliderB) continue;
    ContactKey key{a, b};
    ContactState state{colliderA, colliderB, static_cast<std::uint64_t>(a->getUserIndex3()),
                       static_cast<std::uint64_t>(b->getUserIndex3()),
                       colliderA->isTrigger || colliderB->isTrigger};
    current[key] = state;
    if (contacts_.contains(key)) continue;

    ContactEvent event{true, state.trigger, colliderA, colliderB, state.serialA, state.serialB, {}, {}};
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      // Bullet's normal points from its second object to its first.
      Vector3 normal = engine::FromBullet(point.m_normalWorldOnB);
      if (swapped) normal = -normal;
      Vector3 where = (engine::FromBullet(point.getPositionWorldOnA()) + engine::FromBullet(point.getPositionWorldOnB())) * 0.5f;
      event.contactsForA.push_back({where, normal, point.getDistance()});
    }
    // Linear velocity only, without what spin adds at the point; static objects count as still.
    auto velocity = [](const btCollisionObject* object) {
      return object->getUserIndex() == BODY_OBJECT ? static_cast<BodyEntry*>(object->getUserPointer())->velocityBeforeStep
                                                   : Vector3{};
    };
    event.velocityOfBRelativeToA = velocity(b) - velocity(a);
    events.push_back(std::move(event));
  }
  for (const auto& [key, state] : contacts_)
    if (!current.contains(key))
      events.push_back({false, state.trigger, state.colliderA, state.colliderB, state.serialA, state.serialB, {}, {}});
  // Replaced before any callback, so a callback that removes an object edits the new set.
  contacts_ = std::move(current);

  // Reported in creation order, so a replayed match sees its contacts in the same order.
  std::sort(events.begin(), events.end(), [](const ContactEvent& x, const ContactEvent& y) {
    // For equal serials an exit comes before an enter, as false sorts below true.
    return std::tie(x.serialA, x.serialB, x.enter) < std::tie(y.serialA, y.serialB, y.enter);
  });
  for (const ContactEvent& event : events) {
    Collider* a = event.a.Get();
    Collider* b = event.b.Get();
    if (!a || !b) continue;
    Tell(*a, *b, event, true);
    // Looked up again because A's callbacks may have destroyed either collider.
    if ((a = event.a.Get()) && (b = event.b.Get())) Tell(*b, *a, event, false);
  }
}

}  // namespace engine
