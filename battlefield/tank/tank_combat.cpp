// Firing the selected item, taking damage and healing, and the tank's death and wreck.
#include <algorithm>
#include <array>
#include <string>

#include "battlefield/items/item.h"
#include "battlefield/projectiles/projectile.h"
#include "battlefield/tank/tank.h"
#include "battlefield/utilities/utility_item.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/rigid_body.h"
#include "engine/time.h"
#include "foundation/my_engine.h"
#include "foundation/player.h"
#include "net/packet_builder.h"
#include "net/serializer.h"

namespace battlefield {
namespace {

using engine::Vector3;

constexpr engine::Color DAMAGE_COLOR{1, 1, 1, 1};
// Shown only when armour absorbs the whole hit; one that reaches health uses DAMAGE_COLOR.
constexpr engine::Color ARMOR_DAMAGE_COLOR{1, 0.92156863f, 0.015686275f, 1};
constexpr engine::Color HEAL_COLOR{0, 1, 0.25f, 1};
// Money earned per point of damage done to another player's tank.
constexpr float DAMAGE_MONEY_FACTOR = 0.5f;
constexpr float KILL_MONEY = 500;
// Enough to make the physics world look at a resting body again.
constexpr float WAKE_PUSH = 0.01f;

// Null for no path, or (logged) for one that does not load.
const engine::Template* Optional(const std::string& path) {
  return path.empty() ? nullptr : engine::Resources::Load(path);
}

}  // namespace

void Tank::ShowMuzzleFlash(Vector3 direction) {
  Vector3 at = barrelTip ? barrelTip->Position() : transform().Position();
  foundation::MyEngine::PlayEffect(Optional(barrelFire), at, direction);
  foundation::MyEngine::PlayAudioAtLocation(shotSound, at, 1, 0.05f, 5);
}

// The trail is looked up by a name made from the owning player, so a tank without one has nothing
// to remove.
void Tank::RemovePreviousTrail() {
  if (!foundation::MyEngine::Presenting() || !controllingPlayer) return;
  engine::Object::Destroy(engine::GameObject::Find(Projectile::TrailName(*controllingPlayer)));
}

// Start and direction are stored in serialized form, so the machine that fires reads back the same
// values in Launch as a client replaying the record.
net::FireProjectileData Tank::AimedShot(const std::string& path) const {
  Vector3 start = projectileStart ? projectileStart->Position() : transform().Position();
  return net::FireProjectileData(net::Serializer::SerializedVector3(start),
                                 net::Serializer::SerializedVector3(ProjectileDirection()), path);
}

// The record holds position, direction and template path but not the power. That comes from
// strength_, so a replaying client must already have the shooter's power set or its shell will fly
// differently.
bool Tank::Launch(const net::FireProjectileData& shot) {
  const engine::Template* resource = engine::Resources::Load(shot.res);
  if (!resource) return false;
  Vector3 direction = net::Serializer::DeserializedVector3(shot.projDir);
  ShowMuzzleFlash(direction);
  engine::GameObject* object =
      foundation::MyEngine::Instantiate(*resource, net::Serializer::DeserializedVector3(shot.projPos), direction);
  if (!object) return false;
  if (auto* projectile = object->GetComponent<Projectile>()) {
    // Owner, CPU owner and world are handed over before Fire sets the shell off.
    projectile->SetOwner(controllingPlayer);
    if (ComputerPlayer* computer = computer_.Get()) projectile->SetCPUOwner(computer);
    projectile->SetWorld(GetWorld());
    projectile->Fire(object->transform().Forward(), strength_);
  }
  RemovePreviousTrail();
  return true;
}

// Each early return leaves the inventory, the selection and the turn as they were, so a failed
// shot costs nothing. Only after the item has been spawned is it taken from the inventory and, for
// a shell outside the tutorial, the turn ended.
void Tank::Fire() {
  if (disabled) return;
  Item* item = GetWeapon();
  if (!item) {
    engine::Log::Warning("Tank has no item at selection " + std::to_string(selectedWeapon) + " to fire");
    return;
  }
  bool utility = item->itemType == Item::ItemType::Utility;
  const std::string path = item->ReferencePath();

  if (utility) {
    const engine::Template* resource = engine::Resources::Load(path);
    if (!resource) return;
    engine::GameObject* object = foundation::MyEngine::Instantiate(*resource, transform().Position(), transform().Rotation());
    if (!object) return;
    if (auto* use = object->GetComponent<UtilityItem>()) use->Use(*this);
  } else {
    const net::FireProjectileData shot = AimedShot(path);
    if (!Launch(shot)) return;
    if (controllingPlayer) controllingPlayer->SetShots(controllingPlayer->Shots() + 1);
    // Sent only once the shell exists here, so clients never replay a shot that failed on the
    // server.
    if (Session().IsServer()) Session().SendToClients(net::PacketBuilder::SendFireEvent(shot));
  }

  if (Session().IsAuthority() && controllingPlayer) {
    // Read before RemoveItem, which may change the entry. With 3 left the selection stays; with 1
    // left this was the last, so the selection goes back to 0.
    int amount = item->amount;
    Item::RemoveItem(*item, controllingPlayer->Inventory());
    if (amount < 2) selectedWeapon = 0;
  }
  if (!utility && !tutorial) EndTurn();
}

// Pays the attacker first, then splits the damage between armour and health, shows it, and ends in
// Death or a lower power limit. A dead tank or a damage of zero or less changes nothing.
void Tank::TakeDamage(int damage, foundation::Player* attacker, bool ignoreArmor) {
  if (currentHealth <= 0 || damage <= 0) return;
  bool ownShot = attacker && controllingPlayer && attacker == controllingPlayer.get();
  if (attacker && !ownShot) {
    // Must run before health and armour are reduced, since the reward is capped by what is left of
    // them: 300 damage against 100 health and 20 armour pays 120 * 0.5 = 60.
    attacker->SetMoney(attacker->Money() + std::min(damage, currentHealth + currentArmor) * DAMAGE_MONEY_FACTOR);
    attacker->SetHits(attacker->Hits() + 1);
  }

  engine::Color color = DAMAGE_COLOR;
  int dealt;
  if (currentArmor <= 0 || ignoreArmor) {
    dealt = std::min(damage, currentHealth);
    // May go below zero; Death sets it back to 0.
    currentHealth -= damage;
  } else if (currentArmor < damage) {
    dealt = std::min(damage, currentArmor + currentHealth);
    // Armour takes what it can and health the rest: 80 damage against 30 armour and 100 health
    // leaves 50 health and no armour.
    currentHealth = currentHealth + currentArmor - damage;
    currentArmor = 0;
  } else {
    dealt = damage;
    currentArmor -= damage;
    color = ARMOR_DAMAGE_COLOR;
  }
  // Counts the points actually lost, so overkill does not raise the total.
  if (attacker) attacker->AddTotalDamage(dealt);

  Vector3 position = transform().Position();
  foundation::MyEngine::PopupDamage(std::to_string(damage), position, color);
  if (Session().IsServer()) {
    Session().SendToClients(net::PacketBuilder::DisplayDamage(
        net::DisplayDamageData(net::Serializer::SerializedVector3(position), net::Serializer::SerializedColor(color),
                               damage)));
  }
  if (body_) body_->AddForce(transform().Up() * WAKE_PUSH, engine::ForceMode::Acceleration);

  if (currentHealth <= 0) {
    if (attacker) {
      attacker->SetMoney(attacker->Money() + KILL_MONEY);
      if (ownShot) attacker->SetKills(attacker->Kills() - 1);
    }
    Death();
  } else {
    foundation::MyEngine::PlayAudioAtLocation(hitSound, position, 1, 0.1f, 3);
    // The power limit falls with health, so a power chosen earlier may now be too high: at 250 of
    // 500 health the limit is 62.5, and 90 drops to it. Written directly because SetStrength does
    // nothing on a disabled tank.
    strength_ = std::min(strength_, MaxStrength());
  }
}

void Tank::Heal(int amount) {
  int before = currentHealth;
  // Capped at full health: a kit of 50 on a tank at 480 of 500 restores, and shows, 20.
  currentHealth = std::min(health, currentHealth + amount);
  // The number shows what was restored, which may be less than the kit offers.
  if (currentHealth > before) {
    foundation::MyEngine::PopupDamage(std::to_string(currentHealth - before), transform().Position(), HEAL_COLOR);
  }
}

// Runs its effects once per tank; the flag is set before anything else, so a repeated call cannot
// count a second death or start a second wreck.
void Tank::Death() {
  if (startedDeathAnimation) return;
  startedDeathAnimation = true;
  currentHealth = 0;
  if (controllingPlayer) {
    foundation::Player& owner = *controllingPlayer;
    owner.SetDeaths(owner.Deaths() + 1);
    owner.SetRemainingArmor(0);
    owner.SetRemainingMaxArmor(0);
    owner.SetLastTimeDead(static_cast<float>(engine::Time::time));
  }
  foundation::MyEngine::PlayEffect(Optional(tankDeathEffect), transform().Position(), Vector3::Up());
  // Without a wreck template the routine never starts, and this method leaves the tank object in
  // place.
  if (!deadTank.empty()) StartRoutine(ReplaceWithWreck());
  if (Session().IsServer() && controllingPlayer) {
    Session().SendToClients(net::PacketBuilder::DeadTank(
        net::PrimitiveData(net::PrimitiveData::DataType::Int, std::int32_t{controllingPlayer->ConnectionId()})));
  }
}

engine::Routine Tank::ReplaceWithWreck() {
  co_await engine::Seconds(timeReplaceDeadTank);
  // Read after the wait, so the wreck appears where the tank is by then, not where it was when it
  // died.
  Vector3 position = transform().Position();
  engine::Quaternion rotation = transform().Rotation();
  // The tank goes at the end of the frame, so this routine may finish its work.
  engine::Object::Destroy(&gameObject());
  engine::GameObject* wreck = engine::Resources::Instantiate(deadTank, position, rotation);
  if (wreck) PaintTankRecursive(wreck->transform());
  foundation::MyEngine::PlayEffect(Optional(deadTankEffect), position, Vector3::Up());
}

}  // namespace battlefield
