// The tank's set-up, derived values, turns, weapon choice, painting and network records.
#include "battlefield/tank/tank.h"

#include <algorithm>

#include "battlefield/items/item.h"
#include "battlefield/tank/tank_animator.h"
#include "engine/audio_source.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/mesh_renderer.h"
#include "engine/rigid_body.h"
#include "foundation/my_engine.h"
#include "foundation/player.h"
#include "net/serializer.h"

namespace battlefield {

namespace {

constexpr const char* PRIMARY_COLOR_TAG = "PrimaryColor";

}  // namespace

// A maximum of zero gives 0 here and in the two below, instead of a division by zero.
float Tank::HealthPercentage() const { return health > 0 ? static_cast<float>(currentHealth) / health : 0.0f; }
float Tank::ArmorPercentage() const { return armor > 0 ? static_cast<float>(currentArmor) / armor : 0.0f; }
float Tank::GasolinePercentage() const { return gasoline > 0 ? gas / gasoline : 0.0f; }

// Damage weakens the shot but never below a quarter: full health allows the whole nominal
// strength, half health 0.25 + 0.375 = 0.625 of it, and no health 0.25.
float Tank::MaxStrength() const { return MAX_NOMINAL_STRENGTH * (0.25f + 0.75f * HealthPercentage()); }

void Tank::SetStrength(float value) {
  if (disabled) return;
  strength_ = engine::Clamp(value, 0.0f, MaxStrength());
  // The sound is left alone while it plays, so a run of changes does not restart it. Its pitch is
  // set on each new start, from 0.2 at no strength to 2.2 at the full nominal strength.
  if (engine::AudioSource* sound = powerSound_.Get(); sound && !sound->IsPlaying()) {
    sound->pitch = 0.2f + 2.0f * strength_ / MAX_NOMINAL_STRENGTH;
    sound->Play();
  }
}

bool Tank::OnGround() const {
  if (!box_ && !capsule_) return false;
  return onGround || touchingGround > 0;
}

float Tank::Velocity() const {
  // A server learns a remote player's speed from that player's input; the host's own tank
  // (connection 0) moves under this device's physics like a local one.
  const bool hostsOwn = Session().GetRole() == foundation::MatchSession::Role::Host && controllingPlayer &&
                        controllingPlayer->ConnectionId() == 0;
  // In these cases the body's own velocity does not tell the tank's speed, so the stored vel is
  // returned.
  if ((Session().IsServer() && !hostsOwn) || !body_ || body_->isKinematic) return vel;
  return body_->Velocity().Magnitude();
}

// The vector from the pivot to the muzzle is not normalized; its length is the distance between
// them, so callers should rely on its direction only.
engine::Vector3 Tank::ProjectileDirection() const {
  if (!projectileStart) return transform().Forward();
  const engine::Transform* pivot = cannon ? cannon : barrelTip;
  if (!pivot) return transform().Forward();
  return projectileStart->Position() - pivot->Position();
}

engine::Vector3 Tank::Center() const {
  if (box_) return engine::Scale(box_->center, transform().localScale) + transform().Position();
  if (capsule_) return capsule_->GetBounds().center;
  return transform().Position();
}

bool Tank::AimMaxedOut() const {
  // Under the animator yCannon is a setting from 0 to 1, not an angle, so the degree limits do not
  // apply.
  if (cannonControlledByAnimator) return yCannon <= 0 || yCannon >= 1;
  // Angles read back from a transform may run from 0 to 360; 350 becomes -10 so that it compares
  // properly with minAngle.
  float y = yCannon > 180 ? yCannon - 360 : yCannon;
  return y <= minAngle || y >= maxAngle;
}

engine::Collider* Tank::Collider() const {
  if (box_) return box_;
  return capsule_;
}

float Tank::HeadAngle() const {
  if (headControlledByAnimator || !head) return headAngle;
  return head->LocalEulerAngles().y;
}

// FindParts has to come before SetCenterOfMass, which works on the body and colliders it finds.
// The controlling player must be set by now, since both the armour and the paint come from it.
void Tank::Start() {
  gas = gasoline;
  currentHealth = health;
  FindParts();
  if (cannon) {
    storeCannonAngle = cannon->LocalEulerAngles();
    yCannon = cannonControlledByAnimator ? 0 : storeCannonAngle.y;
  }
  SetCenterOfMass();
  selectedWeapon = 0;
  TakeArmor();
  PaintTank();
  if (animator && Session().IsServer()) animator->alwaysAnimate = true;
}

void Tank::FindParts() {
  body_ = GetComponent<engine::RigidBody>();
  box_ = GetComponent<engine::BoxCollider>();
  // The capsule is only looked up when there is no box, so at most one of the two is found here.
  if (!box_) capsule_ = GetComponent<engine::CapsuleCollider>();
  computer_ = GetComponent<ComputerPlayer>();
  if (engine::GameObject* power = engine::GameObject::Find(POWER_ELEMENT)) {
    powerSound_ = power->GetComponent<engine::AudioSource>();
  }
}

void Tank::SetCenterOfMass() {
  if (!body_) return;
  engine::Vector3 scale = transform().localScale;
  if (box_) {
    engine::Vector3 center = engine::Scale(box_->center, scale);
    // This puts the centre of mass 0.2 above the bottom of the box, low enough to resist tipping.
    // A box of height 1 centred at 0.5, unscaled, gives 0.5 - 0.5 + 0.2 = 0.2.
    center.y += -box_->size.y * scale.y * 0.5f + 0.2f;
    body_->centerOfMass = center;
  } else if (capsule_) {
    engine::Vector3 center = capsule_->center;
    // An upright capsule (direction 1) reaches half its height below its centre, a lying one only
    // its radius.
    center.y -= capsule_->direction == 1 ? capsule_->height * 0.5f : capsule_->radius;
    center.y += 0.2f;
    body_->centerOfMass = center;
  }
}

// The first armour item in the inventory is used up and gives full armour. Only without one does
// the tank take over the armour the player has left, with its old maximum.
void Tank::TakeArmor() {
  if (!controllingPlayer) return;
  foundation::Player& owner = *controllingPlayer;
  for (const auto& entry : owner.Inventory()) {
    Item* item = entry.Get();
    if (!item || item->itemType != Item::ItemType::Armor) continue;
    armor = currentArmor = item->value;
    Item::RemoveItem(*item, owner.Inventory());
    // Leaving at once matters: the removal changes the inventory this loop is walking through.
    return;
  }
  if (owner.RemainingArmor() > 0) {
    armor = owner.RemainingMaxArmor();
    currentArmor = owner.RemainingArmor();
    // Cleared once taken, so the same leftover armour is not handed out twice.
    owner.SetRemainingArmor(0);
    owner.SetRemainingMaxArmor(0);
  }
}

void Tank::BeginTurn() {
  disabled = false;
  turnOver = false;
  ++turnNo;
}

void Tank::EndTurn() {
  disabled = true;
  Brake();
  turnOver = true;
  if (computer_) computer_->SetStep(0);
}

// Unlike EndTurn, this leaves turnOver and the computer player's step as they are.
void Tank::SetDisabled(bool value) {
  disabled = value;
  if (value) Brake();
}

// selectedWeapon is an index into the whole inventory, which also holds other items, so the step
// is made in weapon numbers, counted from 1, and then turned back into an index. With three
// weapons, 3 + 1 = 4 wraps to 1.
void Tank::NextWeapon() {
  if (!controllingPlayer) return;
  const Item::Inventory& inventory = controllingPlayer->Inventory();
  int count = Item::CountWeapons(inventory);
  if (count == 0) return;
  int number = Item::WeaponNumber(inventory, selectedWeapon) + 1;
  if (number > count) number = 1;
  // A negative result for a number not found becomes index 0.
  selectedWeapon = std::max(Item::FindWeaponIndexByNumber(inventory, number), 0);
}

void Tank::PreviousWeapon() {
  if (!controllingPlayer) return;
  const Item::Inventory& inventory = controllingPlayer->Inventory();
  int count = Item::CountWeapons(inventory);
  if (count == 0) return;
  int number = Item::WeaponNumber(inventory, selectedWeapon) - 1;
  // Stepping back from the first weapon gives 0, which wraps to the last.
  if (number < 1) number = count;
  selectedWeapon = std::max(Item::FindWeaponIndexByNumber(inventory, number), 0);
}

Item* Tank::GetWeapon() const {
  if (!controllingPlayer) return nullptr;
  const Item::Inventory& inventory = controllingPlayer->Inventory();
  // The inventory can shrink after a weapon was chosen, so the index is checked on each call;
  // callers must expect null.
  if (selectedWeapon < 0 || selectedWeapon >= static_cast<int>(inventory.size())) return nullptr;
  return inventory[selectedWeapon].Get();
}

void Tank::PaintTank() { PaintTankRecursive(transform()); }

void Tank::PaintTankRecursive(engine::Transform& part) {
  if (!foundation::MyEngine::Presenting() || !controllingPlayer) return;
  if (part.gameObject().CompareTag(PRIMARY_COLOR_TAG)) {
    if (auto* renderer = part.gameObject().GetComponent<engine::MeshRenderer>()) {
      renderer->material.color = controllingPlayer->PlayerColor();
    }
  }
  // Children are visited whether or not their parent carries the tag, so tagged parts are found at
  // any depth.
  for (engine::Transform* child : part.Children()) PaintTankRecursive(*child);
}

// Only the flags and the fuel are taken over; the position, angles and strength in the record are
// not applied here.
void Tank::UpdateTankWithTankData(const net::TankBasicData& data) {
  disabled = data.disabled;
  turnOver = data.turnOver;
  onGround = data.onGround;
  gas = data.gas;
}

void Tank::UpdateTankWithTankData(const net::TankFullData& data) {
  gasoline = data.gasoline;
  currentHealth = data.currentHealth;
  armor = data.armor;
  currentArmor = data.currentArmor;
  turnNo = data.turnNo;
  selectedWeaponName = data.selectedWeapon;
  ammoAmount = data.weaponAmmo;
  ammoUnlimited = data.unlimitedAmmo;
  // Written directly, since SetStrength would refuse it on a disabled tank, clamp it to the local
  // maximum and play the sound.
  strength_ = data.strength;
  gas = data.gas;
  disabled = data.disabled;
  turnOver = data.turnOver;
  onGround = data.onGround;
}

net::TankBasicData Tank::ToTankBasicData() const {
  net::TankBasicData data;
  data.pos = net::Serializer::SerializedVector3(transform().Position());
  data.euler = net::Serializer::SerializedVector3(transform().EulerAngles());
  data.head = HeadAngle();
  data.cannon = yCannon;
  data.strength = strength_;
  data.gas = gas;
  data.disabled = disabled;
  data.turnOver = turnOver;
  data.onGround = onGround;
  return data;
}

net::TankFullData Tank::ToTankFullData() const {
  net::TankFullData data;
  // Assigning through the base reference fills the inherited fields and leaves the rest to be set
  // below.
  static_cast<net::TankBasicData&>(data) = ToTankBasicData();
  // Without a weapon these three fields keep the record's defaults.
  if (const Item* weapon = GetWeapon()) {
    data.selectedWeapon = weapon->itemName;
    data.weaponAmmo = static_cast<std::int16_t>(weapon->amount);
    data.unlimitedAmmo = weapon->unlimited;
  }
  data.armor = static_cast<std::int16_t>(armor);
  data.currentArmor = static_cast<std::int16_t>(currentArmor);
  // -1 stands for no controlling player, because 0 is the host's own connection.
  data.controllingPlayerConnectionId =
      static_cast<std::int16_t>(controllingPlayer ? controllingPlayer->ConnectionId() : -1);
  data.turnNo = static_cast<std::int16_t>(turnNo);
  data.gasoline = gasoline;
  data.currentHealth = static_cast<std::int16_t>(currentHealth);
  return data;
}

}  // namespace battlefield
