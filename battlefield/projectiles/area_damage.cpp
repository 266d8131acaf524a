// The explosion's effect on tanks and terrain.
#include <algorithm>
#include <cmath>

#include "battlefield/projectiles/projectile.h"
#include "battlefield/tank/tank.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "foundation/my_engine.h"
#include "net/packet_builder.h"
#include "net/serializer.h"

namespace battlefield {
namespace {

// Climbs to the topmost parent, so a collider on a child part, at whatever depth, resolves to the
// object that carries the Tank component.
const engine::Transform& RootOf(const engine::Collider& collider) {
  const engine::Transform* at = &collider.transform();
  while (at->Parent()) at = at->Parent();
  return *at;
}

}  // namespace

void Projectile::AreaDamage(int damage, float radius, engine::Vector3 position,
                            const engine::Collider* directHitCollider) {
  const engine::Transform* struck = directHitCollider ? &RootOf(*directHitCollider) : nullptr;
  for (engine::Collider* collider : engine::Physics::OverlapSphere(position, radius)) {
    const engine::Transform& root = RootOf(*collider);
    Tank* tank = root.gameObject().GetComponent<Tank>();
    // The sphere query can return several colliders of one tank; damagedTargets lets only the
    // first of them deal damage, and it persists in the projectile across calls.
    if (tank && std::find(damagedTargets.begin(), damagedTargets.end(), tank) == damagedTargets.end()) {
      damagedTargets.push_back(tank);
      float amount;
      if (&root == struck) {
        if (owner) owner->SetDirectHits(owner->DirectHits() + 1);
        // Uses the speed stored before the impact: at speed 50 and damage 100 this gives (1 + 0.02
        // * 50) * 100 = 200.
        amount = (1 + DIRECT_HIT_SPEED_BONUS * storeVelocity.Magnitude()) * damage;
        if (CPUShotTracker* cpu = CPUOwner()) cpu->SetHitLastShot(true);
      } else {
        float distance = engine::Vector3::Distance(tank->transform().Position(), position);
        // Distance runs to the tank's own position, not its nearest collider, so the ratio can
        // exceed 1; the curve then holds its last value. A zero radius counts as the centre
        // instead of dividing by zero.
        amount = damageFalloff.Evaluate(radius > 0 ? distance / radius : 0) * damage;
      }
      // The fraction is dropped, so 49.9 becomes 49.
      tank->TakeDamage(static_cast<int>(std::trunc(amount)), owner.get(), weaponType == WeaponType::AP);
    }
    if (auto* terrain = dynamic_cast<engine::HeightfieldCollider*>(collider)) {
      foundation::MyEngine::TerrainDamage(*terrain, position, radius);
      if (Session().IsServer())
        Session().SendToClients(net::PacketBuilder::TerrainDamage(
            net::TerrainDamageData(net::Serializer::SerializedVector3(position), radius)));
    }
  }
}

}  // namespace battlefield
