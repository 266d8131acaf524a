/*
 * Sends a jet towards a marker and releases its bombs at fixed intervals. Awake gathers the bombs
 * and sounds, so Spawn can hand on the world and the owner once the resource is instantiated.
 * Start sets the speed and the clock, then Update has Drop release one bomb at a time until the
 * list is used up, and destroys the jet after its lifetime.
 */
#include "battlefield/air/jet.h"

#include <algorithm>

#include "battlefield/projectiles/projectile.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/rigid_body.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "foundation/constants.h"

namespace battlefield {

void Jet::Configure(const engine::Settings& settings) {
  velocity = settings.Require<float>("velocity", velocity);
  timeToDrop = settings.Require<float>("timeToDrop", timeToDrop);
  interval = settings.Require<float>("interval", interval);
}

Jet* Jet::Spawn(engine::Vector3 target, engine::Vector3 referencePoint, std::shared_ptr<foundation::Player> owner,
               const World& world) {
  engine::Vector3 heading = target - referencePoint;
  // The height difference is taken out so the jet flies level, even when the marker lies lower
  // than the reference point.
  heading.y = 0;
  engine::GameObject* object =
      engine::Resources::Instantiate(foundation::Constants::JET, referencePoint + engine::Vector3::Up() * Projectile::JET_HEIGHT,
                                     engine::LookRotation(heading));
  if (!object) return nullptr;
  Jet* jet = object->GetComponent<Jet>();
  if (!jet) {
    engine::Log::Error("Resource " + std::string(foundation::Constants::JET) + " holds no jet");
    engine::Object::Destroy(object);
    return nullptr;
  }
  jet->SetOwner(std::move(owner));
  for (const engine::Handle<Projectile>& bomb : jet->weapons)
    if (bomb) bomb->SetWorld(world);
  return jet;
}

void Jet::Awake() {
  body_ = GetComponent<engine::RigidBody>();
  for (Projectile* bomb : GetComponentsInChildren<Projectile>(true)) {
    // Held still among the jet's parts until it drops.
    if (auto* bombBody = bomb->GetComponent<engine::RigidBody>()) bombBody->isKinematic = true;
    weapons.emplace_back(bomb);
  }
  for (engine::AudioSource* source : gameObject().GetComponents<engine::AudioSource>()) dropSound.emplace_back(source);
  if (weapons.empty()) engine::Log::Warning("Jet " + gameObject().name + " carries no bombs");
}

void Jet::Start() {
  if (body_) body_->SetVelocity(transform().Forward() * velocity);
  begin = engine::Time::time;
  lastDrop = begin;
  SetOwner(owner);
}

void Jet::SetOwner(std::shared_ptr<foundation::Player> player) {
  owner = std::move(player);
  for (const engine::Handle<Projectile>& bomb : weapons)
    if (bomb) bomb->SetOwner(owner);
}

void Jet::Update(float /*deltaTime*/) {
  double now = engine::Time::time;
  // lastDrop holds the earliest time for the next bomb, since Drop sets it to now plus the
  // interval. With the defaults, a jet begun at 10 drops its first bomb in the first update after
  // 10; if that is at 10.02, the next waits until after 10.27.
  if (!weaponsDropped && now > begin + timeToDrop && now > lastDrop) Drop();
  if (now - begin > LIFETIME) engine::Object::Destroy(&gameObject());
}

void Jet::Drop() {
  double now = engine::Time::time;
  if (currentWeapon < static_cast<int>(weapons.size())) {
    if (Projectile* bomb = weapons[currentWeapon].Get()) {
      // Detached before it is fired, so the bomb no longer moves with the jet; its body must also
      // stop being kinematic for physics to move it.
      bomb->transform().SetParent(nullptr);
      if (auto* bombBody = bomb->GetComponent<engine::RigidBody>()) bombBody->isKinematic = false;
      bomb->SetIsMultiple(true);
      bomb->Fire(transform().Forward(), velocity * BOMB_SPEED_SHARE);
    }
    if (currentWeapon < static_cast<int>(dropSound.size()))
      if (engine::AudioSource* sound = dropSound[currentWeapon].Get()) sound->Play();
    // The index moves on even when the bomb is already gone, so a lost bomb uses up its turn and
    // cannot stall the sequence.
    ++currentWeapon;
  }
  lastDrop = now + interval;
  weaponsDropped = currentWeapon >= static_cast<int>(weapons.size());
}

bool Jet::WeaponsExploded() {
  // An empty list counts as exploded, because none_of is true for it; AnyWeaponGone gives false
  // there.
  if (!weaponsExploded)
    weaponsExploded = std::none_of(weapons.begin(), weapons.end(), [](const auto& bomb) { return bool(bomb); });
  return weaponsExploded;
}

bool Jet::AnyWeaponGone() const {
  return std::any_of(weapons.begin(), weapons.end(), [](const auto& bomb) { return !bomb; });
}

}  // namespace battlefield
