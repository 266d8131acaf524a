/*
 * Runs a crate from its drop to its pickup. Drop instantiates the crate and fills it through Hold,
 * while a crate placed with the scene gets its item in Configure. Collisions and triggers both end
 * in TouchedBy, which offers a copy of the item to the player's inventory and destroys the crate.
 */
#include "battlefield/utilities/pickup_item.h"

#include "battlefield/air/parachute.h"
#include "battlefield/items/item.h"
#include "battlefield/tank/tank.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/rigid_body.h"
#include "engine/settings.h"
#include "foundation/constants.h"

namespace battlefield {

void PickupItem::Configure(const engine::Settings& settings) {
  rotatingSpeed = settings.Get<float>("rotatingSpeed", rotatingSpeed);
  // A crate placed with the scene may name its item's resource.
  if (std::string path = settings.Get<std::string>("item", ""); !path.empty()) {
    if (Item* held = Item::Create(path)) {
      held->transform().SetParent(&transform(), false);
      item = held;
    }
  }
}

PickupItem* PickupItem::Drop(const Item& held, engine::Vector3 position) {
  engine::GameObject* object =
      engine::Resources::Instantiate(foundation::Constants::DROP_CRATE, position, engine::Quaternion::Identity());
  if (!object) return nullptr;
  auto* crate = object->GetComponent<PickupItem>();
  if (!crate) {
    engine::Log::Error("Resource " + std::string(foundation::Constants::DROP_CRATE) + " holds no crate");
    // The object already exists at this point, so it is destroyed rather than left behind without
    // its component.
    engine::Object::Destroy(object);
    return nullptr;
  }
  crate->Hold(held);
  return crate;
}

void PickupItem::Hold(const Item& held) {
  if (Item* previous = item.Get()) engine::Object::Destroy(&previous->gameObject());
  Item* copy = held.Copy();
  copy->transform().SetParent(&transform(), false);
  item = copy;
}

void PickupItem::Awake() {
  body = GetComponent<engine::RigidBody>();
  parachute = GetComponentInChildren<Parachute>();
}

void PickupItem::Update(float /*deltaTime*/) {
  if (parachute) return;
  transform().Rotate({0, rotatingSpeed, 0});
}

void PickupItem::OnCollisionEnter(const engine::Collision& collision) { TouchedBy(collision.collider); }

void PickupItem::OnTriggerEnter(engine::Collider& other) { TouchedBy(&other); }

void PickupItem::TouchedBy(engine::Collider* collider) {
  if (picked_ || !collider) return;
  // The collider may sit on a child part of the tank, so the Tank is looked up at the root of its
  // hierarchy.
  Tank* tank = collider->transform().Root().gameObject().GetComponent<Tank>();
  if (!tank || !tank->controllingPlayer) return;
  // Set before the hand-over, so a second contact, such as another collider of the same tank, does
  // not give the item twice.
  picked_ = true;
  if (Item* held = item.Get()) {
    // The held item is parented to the crate, which is destroyed below, so the inventory gets a
    // copy of its own.
    Item* copy = held->Copy();
    Item::Inventory& inventory = tank->controllingPlayer->Inventory();
    Item::AddItem(*copy, inventory);
    // Stacked onto an entry already held: the copy is not needed.
    if (Item::Find(inventory, copy->itemName) != copy) engine::Object::Destroy(&copy->gameObject());
  }
  engine::Object::Destroy(&gameObject());
}

}  // namespace battlefield
