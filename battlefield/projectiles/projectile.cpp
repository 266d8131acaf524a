// Flight, contact, the out-of-bounds watch and the done report.
#include "battlefield/projectiles/projectile.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "battlefield/items/enum_setting.h"
#include "battlefield/projectiles/ordnance_effects.h"
#include "battlefield/terrain/battlefield_terrain.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/rigid_body.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "foundation/game_info.h"
#include "foundation/my_engine.h"
#include "net/packet_builder.h"

namespace battlefield {
namespace {

constexpr std::array<std::string_view, 5> WEAPON_TYPE_NAMES = {"Standard", "Remote", "Seeking", "AP", "Airstrike"};
constexpr std::string_view BOUNDS_NAME = "Bounds";

// Distance from a point to the nearest point of a box; 0 inside.
float DistanceOutside(const engine::Bounds& box, engine::Vector3 point) {
  engine::Vector3 low = box.Min(), high = box.Max();
  engine::Vector3 nearest{std::clamp(point.x, low.x, high.x), std::clamp(point.y, low.y, high.y),
                          std::clamp(point.z, low.z, high.z)};
  return engine::Vector3::Distance(point, nearest);
}

// The effect sized to the blast it shows.
void ShowEffect(const std::string& path, float radius, engine::Vector3 position, engine::Vector3 direction) {
  if (path.empty()) return;
  const engine::Template* effect = engine::Resources::Load(path);
  if (!effect) return;
  engine::Template sized = OrdnanceEffects::SizedTo(*effect, radius);
  foundation::MyEngine::PlayEffect(&sized, position, direction);
}

}  // namespace

void Projectile::Configure(const engine::Settings& settings) {
  damage = settings.Require<int>("damage", damage);
  hitRadius = settings.Require<float>("hitRadius", hitRadius);
  ignoreWind = settings.Get<bool>("ignoreWind", ignoreWind);
  trails = settings.Get<bool>("trails", trails);
  weaponType = EnumSetting(settings, "weaponType", weaponType, WEAPON_TYPE_NAMES);
  damageFalloff = FalloffCurve::FromSettings(settings, "damageFalloff");
  hitEffect = settings.Get<std::string>("hitEffect", hitEffect);
}

void Projectile::Awake() {
  body_ = GetComponent<engine::RigidBody>();
  gameObject().layer = LAYER;
  engine::Physics::IgnoreLayerCollision(LAYER, LAYER);
}

void Projectile::SetWorld(const World& world) {
  world_ = world;
  bounds = world.bounds;
  calculatedWind = foundation::GameInfo::GetGameRules().Wind() ? world.wind : engine::Vector3{};
}

void Projectile::Fire(engine::Vector3 direction, float velocity) {
  if (body_) body_->SetVelocity(direction * velocity);
  flying = true;
  beginTime = engine::Time::time;
  AddTrail();
}

void Projectile::Update(float) {
  if (!flying || !body_) return;
  engine::Vector3 velocity = body_->Velocity();
  if (velocity.SqrMagnitude() > 0) transform().SetForward(velocity);
  storeVelocity = velocity;
  if (!outsideBounds && engine::Time::time - beginTime > OUT_OF_BOUNDS_GRACE && bounds) {
    engine::Vector3 position = transform().Position();
    if (!bounds->GetBounds().Contains(position)) {
      // Launched outside the volume, so it never left the trigger: this is where it was lost.
      boundPosition = position;
      StartOutOfBoundsWatch();
    }
  }
}

void Projectile::FixedUpdate(float fixedDeltaTime) {
  // A fast shell covers more than its own size in a step and would pass through the thin
  // ground between two steps; looking ahead along its path catches that contact.
  if (!flying || destroyed || !body_ || body_->isKinematic) return;
  // In the physics step, so that a shell flies alike whatever the frame rate: the host's,
  // a phone replaying its record, a server at a faster time scale.
  if (!ignoreWind) body_->SetVelocity(body_->Velocity() + calculatedWind * fixedDeltaTime);
  engine::Vector3 velocity = body_->Velocity();
  float travel = velocity.Magnitude() * fixedDeltaTime;
  if (travel <= 0) return;
  if (BelowGround()) return;
  engine::RaycastHit hit;
  constexpr std::uint32_t PATH_MASK = engine::Physics::ALL_LAYERS & ~(1u << LAYER);
  if (!engine::Physics::Raycast(transform().Position(), velocity / velocity.Magnitude(), travel, hit, PATH_MASK))
    return;
  Strike(hit.gameObject, hit.collider, hit.rigidBody, hit.point, hit.normal);
}

void Projectile::Strike(engine::GameObject* object, engine::Collider* collider, engine::RigidBody* body,
                        engine::Vector3 point, engine::Vector3 normal) {
  engine::Collision collision;
  collision.gameObject = object;
  collision.collider = collider;
  collision.rigidBody = body;
  collision.contacts = {{point, normal, 0}};
  collision.relativeVelocity = -body_->Velocity();
  transform().SetPosition(point);
  OnCollisionEnter(collision);
}

bool Projectile::BelowGround() {
  // A shell fired from a barrel buried in a crater wall starts under the surface; the
  // ground's collider is met only from above, so it would fall through to the floor.
  const BattlefieldTerrain* ground = world_.terrain.Get();
  if (!ground || !ground->Collider()) return false;
  const engine::TerrainData& data = *ground->Data();
  engine::Vector3 position = transform().Position();
  engine::Vector3 local = position - data.position;
  if (local.x < 0 || local.z < 0 || local.x > data.size.x || local.z > data.size.z) return false;
  // The collider's triangles and the smooth height differ a little inside a cell.
  constexpr float BURIED_DEPTH = 0.5f;
  float surface = data.position.y + data.GetHeight(position.x, position.z);
  if (position.y >= surface - BURIED_DEPTH) return false;
  Strike(&ground->gameObject(), ground->Collider(), nullptr, {position.x, surface, position.z}, engine::Vector3::Up());
  return true;
}

void Projectile::OnTriggerExit(engine::Collider& other) {
  // Bombs still held by the jet are carried, not flown, out of the volume.
  if (other.gameObject().name != BOUNDS_NAME || destroyed || !flying) return;
  leftBounds = engine::Time::time;
  boundPosition = transform().Position();
  if (auto* box = dynamic_cast<engine::BoxCollider*>(&other)) bounds = box;
  StartOutOfBoundsWatch();
}

void Projectile::StartOutOfBoundsWatch() {
  // One watch at a time: the frame rule and the trigger may both notice the same exit.
  if (watching_) return;
  watching_ = true;
  StartRoutine(OutOfBoundsWatch());
}

engine::Routine Projectile::OutOfBoundsWatch() {
  outsideBounds = true;
  float lastDistance = 0, lastGrowth = 0;
  int count = 0;
  co_await engine::Seconds(WATCH_INTERVAL);
  while (!destroyed) {
    // A volume that has gone cannot be flown back into.
    if (!bounds) break;
    engine::Bounds volume = bounds->GetBounds();
    engine::Vector3 position = transform().Position();
    float distance = DistanceOutside(volume, position);
    if (distance - lastDistance > lastGrowth) ++count;
    if (count > WATCH_LIMIT) break;
    if (volume.Contains(position)) {
      watching_ = false;
      co_return;
    }
    lastGrowth = distance - lastDistance;
    lastDistance = distance;
    co_await engine::Seconds(WATCH_INTERVAL);
  }
  watching_ = false;
  if (!destroyed) Lost();
}

void Projectile::Lost() {
  ShowEffect(hitEffect, hitRadius, transform().Position(), engine::Vector3::Up());
  if (CPUShotTracker* cpu = CPUOwner()) {
    cpu->SetLastShot(boundPosition);
    cpu->SetLastShotOutOfBounds(true);
  }
  SendProjectileDone();
  Remove();
}

void Projectile::OnCollisionEnter(const engine::Collision& collision) {
  // One explosion per projectile, however many contacts the step reports.
  if (destroyed) return;
  if (weaponType == WeaponType::Airstrike) {
    if (collision.collider && dynamic_cast<engine::HeightfieldCollider*>(collision.collider)) Land();
    return;
  }
  Explode(collision);
}

void Projectile::Explode(const engine::Collision& collision) {
  engine::Vector3 point, normal = engine::Vector3::Up();
  if (!collision.contacts.empty()) {
    point = collision.contacts.front().point;
    normal = collision.contacts.front().normal;
  } else if (collision.collider) {
    point = collision.collider->transform().Position();
  } else {
    point = transform().Position();
  }
  // A shell that strikes within its first physics step has had no frame to store its
  // velocity in: the body still has it.
  if (storeVelocity == engine::Vector3::Zero() && body_) storeVelocity = body_->Velocity();
  if (CPUShotTracker* cpu = CPUOwner()) {
    cpu->SetLastShot(transform().Position());
    cpu->SetLastShotOutOfBounds(false);
    cpu->SetLastShotDestroyedMovingUpwards(storeVelocity.y > 0);
  }
  ShowEffect(hitEffect, hitRadius, point, normal);
  if (!Session().IsRemoteClient()) AreaDamage(damage, hitRadius, point, collision.collider);
  SendProjectileDone();
  Remove();
}

void Projectile::SendProjectileDone() {
  if (!Session().IsRemoteClient()) return;
  if (isMultiple) {
    // The last bomb of a drop reports for the whole drop.
    int left = 0;
    for (Projectile* projectile : engine::GameObject::FindObjectsOfType<Projectile>())
      if (projectile->isMultiple && !projectile->destroyed) ++left;
    if (left > 1) return;
  }
  Session().SendToServer(net::PacketBuilder::ProjectileDone());
}

void Projectile::Remove() {
  engine::Object::Destroy(&gameObject());
  SetDestroyed(true);
}

void Projectile::SetDestroyed(bool value) {
  bool keep = value && !destroyed;
  destroyed = value;
  if (keep) KeepTrail();
}

}  // namespace battlefield
