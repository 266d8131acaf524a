/*
 * Polls for a jet when tied to an airstrike, and otherwise reacts to physics contacts, destroying
 * its own object in either case.
 */
#include "battlefield/projectiles/auto_destroy.h"

#include "battlefield/air/jet.h"
#include "engine/game_object.h"
#include "engine/settings.h"

namespace battlefield {

void AutoDestroy::Configure(const engine::Settings& settings) {
  destroyUponAirstrike = settings.Get<bool>("destroyUponAirstrike", destroyUponAirstrike);
  destroyUponHit = settings.Get<bool>("destroyUponHit", destroyUponHit);
  destroyUponEnter = settings.Get<bool>("destroyUponEnter", destroyUponEnter);
}

void AutoDestroy::Update(float /*deltaTime*/) {
  if (!destroyUponAirstrike) return;
  // An empty handle could mean that no jet has come yet or that it has already left; sawJet_ tells
  // the two apart. Until a jet is found, each update searches again, and its weapons are first
  // checked on the following update.
  if (!sawJet_) {
    jet_ = engine::GameObject::FindObjectOfType<Jet>();
    sawJet_ = static_cast<bool>(jet_);
    return;
  }
  // A jet that has left took its remaining bombs with it.
  if (!jet_ || jet_->AnyWeaponGone()) engine::Object::Destroy(&gameObject());
}

void AutoDestroy::OnCollisionEnter(const engine::Collision& /*collision*/) { Touched(); }

void AutoDestroy::OnTriggerEnter(engine::Collider& /*other*/) { Touched(); }

void AutoDestroy::Touched() {
  if (destroyUponHit || destroyUponEnter) engine::Object::Destroy(&gameObject());
}

}  // namespace battlefield
