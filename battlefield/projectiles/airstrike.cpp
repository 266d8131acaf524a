// The airstrike marker: it lands on the terrain, calls in the jet and goes once the strike
// begins to land.
#include <array>

#include "battlefield/air/jet.h"
#include "battlefield/projectiles/projectile.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/rigid_body.h"
#include "net/packet_builder.h"
#include "net/serializer.h"

namespace battlefield {

void Projectile::OnTriggerEnter(engine::Collider& other) {
  if (weaponType != WeaponType::Airstrike || !flying || destroyed) return;
  if (dynamic_cast<engine::HeightfieldCollider*>(&other)) Land();
}

void Projectile::Land() {
  if (!flying) return;
  flying = false;
  if (body_) {
    body_->SetVelocity({});
    body_->isKinematic = true;
  }
  if (Session().IsRemoteClient()) {
    // The server calls the jet in and sends it; this copy goes when that jet's bombs do.
    StartRoutine(WaitForJet());
  } else {
    Airstrike(transform().Position());
  }
}

void Projectile::Airstrike(engine::Vector3 position) {
  float angle = engine::Random::Range(0.0f, 360.0f);
  engine::Vector3 direction = engine::Quaternion::AngleAxis(angle, engine::Vector3::Up()) * engine::Vector3::Forward();
  engine::Vector3 referencePoint = position + direction * JET_DISTANCE;
  Jet* jet = Jet::Spawn(position, referencePoint, owner, world_);
  if (!jet) {
    // Without a jet nothing would ever end this shot.
    Remove();
    return;
  }
  StartRoutine(RemoveWhenBombGone(jet));
  if (Session().IsServer()) {
    net::PrimitiveData positions(net::PrimitiveData::DataType::Vector3x2,
                                 net::Serializer::SerializedVector3Array(std::array{position, referencePoint}));
    Session().SendToClients(net::PacketBuilder::JetPosition(positions));
  }
}

engine::Routine Projectile::RemoveWhenBombGone(Jet* strike) {
  engine::Handle<Jet> jet(strike);
  // By reference: GCC 12 destroys a lambda's copied captures twice inside co_await.
  co_await engine::Until([&jet] { return !jet || jet->AnyWeaponGone(); });
  if (!destroyed) Remove();
}

engine::Routine Projectile::WaitForJet() {
  Jet* jet = nullptr;
  co_await engine::Until([&jet] { return (jet = engine::GameObject::FindObjectOfType<Jet>()) != nullptr; });
  co_await RemoveWhenBombGone(jet);
}

}  // namespace battlefield
