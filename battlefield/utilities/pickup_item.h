#pragma once
// A crate that floats down on a parachute and hands its item to the tank that touches it.
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class RigidBody;
class Settings;
}  // namespace engine

namespace battlefield {

class Item;
class Parachute;

class PickupItem : public engine::Behaviour {
 public:
  // Degrees per frame, once the parachute is gone.
  float rotatingSpeed = 1;
  // What the crate holds; the crate keeps it as one of its own parts.
  engine::Handle<Item> item;
  engine::RigidBody* body = nullptr;
  engine::Handle<Parachute> parachute;

  void Configure(const engine::Settings& settings);

  // A crate of the resource "Utilities/DropCrate" at `position` holding a copy of `item`.
  // Null (logged) when the resource does not load or holds no crate.
  static PickupItem* Drop(const Item& item, engine::Vector3 position);
  // Replaces what the crate holds with a copy of `held`.
  void Hold(const Item& held);

  void Awake() override;
  void Update(float deltaTime) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void TouchedBy(engine::Collider* collider);

  bool picked_ = false;
};

}  // namespace battlefield
