#pragma once
// A player's tank on the battlefield: a body that drives on wheel axes (or, without wheels,
// by setting its velocity), a turret and a cannon, and the round's health, armour, gasoline
// and firing power. The sequencer enables it for its owner's turn; a human drives it through
// the tank controller, a computer player through the CPU opponent, and networked clients
// mirror it from received data.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battlefield/projectiles/world.h"
#include "battlefield/tank/computer_player.h"
#include "battlefield/tank/tank_processed_data.h"
#include "battlefield/tank/wheel_axis.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "net/records/fire_projectile_data.h"
#include "net/records/tank_data.h"

namespace engine {
class AudioSource;
class BoxCollider;
class CapsuleCollider;
class Collider;
class RigidBody;
}  // namespace engine

namespace foundation {
class Player;
}

namespace battlefield {

class Item;
class TankAnimator;

class Tank : public engine::Behaviour {
 public:
  // Tuning, per model in the tank's template.
  int health = 500;
  float gasoline = 200;
  float velocity = 2;
  float turnSpeed = 25;
  float headVelocity = 0.75f;
  float aimVelocity = 0.5f;
  float minAngle = 0;
  float maxAngle = 53;
  // Declared only: the turret turns freely.
  float minHeadAngle = -180;
  float maxHeadAngle = 180;
  float raycastDistance = 0.6f;
  float timeReplaceDeadTank = 1;
  // Firing a weapon does not end the turn (the tutorial's tank).
  bool tutorial = false;
  bool headControlledByAnimator = false;
  bool cannonControlledByAnimator = false;

  // Parts of the model.
  TankAnimator* animator = nullptr;
  engine::Transform* head = nullptr;
  engine::Transform* cannon = nullptr;
  engine::Transform* projectileStart = nullptr;
  engine::Transform* barrelTip = nullptr;
  // Effect and wreck templates by resource path; empty for none.
  std::string barrelFire;
  std::string tankDeathEffect;
  std::string deadTank;
  std::string deadTankEffect;
  engine::AudioSource* tankIdle = nullptr;
  engine::AudioSource* tankMove = nullptr;
  std::vector<std::shared_ptr<engine::AudioClip>> hitSound;
  std::vector<std::shared_ptr<engine::AudioClip>> shotSound;
  std::vector<WheelAxis> wheelAxis;

  // Run-time state.
  int currentHealth = 1;
  int armor = 0;
  int currentArmor = 0;
  float gas = 0;
  int selectedWeapon = 0;
  int turnNo = 0;
  int touchingGround = 0;
  bool disabled = true;
  bool turnOver = false;
  bool onGround = false;
  bool startedDeathAnimation = false;
  float currentVelocity = 0;
  engine::Vector3 groundNormal = engine::Vector3::Up();
  engine::Vector3 fallingSpeed;
  engine::Vector3 touchingGroundVector = engine::Vector3::Up();
  engine::Vector3 storeCameraRoll;
  engine::Vector3 storeCameraZ;
  engine::Vector3 storeCannonAngle;
  float yCannon = 0;
  float headAngle = 0;
  float vel = 0;
  std::shared_ptr<foundation::Player> controllingPlayer;
  std::optional<TankProcessedData> serverTankData;
  std::string selectedWeaponName;
  int ammoAmount = 0;
  bool ammoUnlimited = false;
  bool serverUpdatePosition = false;
  bool serverUpdateHeadCannon = false;
  bool serverUpdatePower = false;

  static constexpr float MAX_NOMINAL_STRENGTH = 100;
  // The interface element whose sound source plays when the power changes.
  static constexpr const char* POWER_ELEMENT = "Power";

  // Derived values.
  int Health() const { return currentHealth; }
  int MaxHealth() const { return health; }
  float HealthPercentage() const;
  int Armor() const { return currentArmor; }
  void SetArmor(int value) { currentArmor = value; }
  int MaxArmor() const { return armor; }
  float ArmorPercentage() const;
  float Gasoline() const { return gas; }
  void SetGasoline(float value) { gas = value; }
  float MaxGasoline() const { return gasoline; }
  float GasolinePercentage() const;
  // The firing power.
  float Strength() const { return strength_; }
  // Ignored while disabled; clamped to 0..MaxStrength; plays the power sound.
  void SetStrength(float value);
  float MaxNominalStrength() const { return MAX_NOMINAL_STRENGTH; }
  float StrengthPercentage() const { return strength_ / MAX_NOMINAL_STRENGTH; }
  // 100 at full health, falling linearly to 25 at none.
  float MaxStrength() const;
  bool Dead() const { return currentHealth <= 0; }
  bool CanMove() const { return onGround; }
  bool OnGround() const;
  float Velocity() const;
  void SetVelocity(float value) { vel = value; }
  // From the cannon pivot (or the barrel tip) to the projectile's start; not normalised.
  engine::Vector3 ProjectileDirection() const;
  engine::Vector3 Center() const;
  bool AimMaxedOut() const;
  engine::Vector3 CannonEulerAngles() const { return {storeCannonAngle.x, yCannon, storeCannonAngle.z}; }
  // The battlefield this tank was built on, from its creator; the empty one until then.
  const World& GetWorld() const { return world_; }
  void SetWorld(const World& world) { world_ = world; }
  foundation::MatchSession& Session() const { return world_.Session(); }
  engine::Collider* Collider() const;
  engine::RigidBody* Body() const { return body_; }
  // The CPU opponent driving this tank, if any.
  ComputerPlayer* Computer() const { return computer_.Get(); }
  // The turret's angle as the network sends it.
  float HeadAngle() const;

  // Turn control.
  void BeginTurn();
  void EndTurn();
  bool Disabled() const { return disabled; }
  void SetDisabled(bool value);

  // Steering, once per frame.
  void Move(float h, float v);
  void Turn(float value);
  void Aim(float value);
  void Brake();

  // Weapons: the selectable inventory entries are numbered 1, 2, ... and wrap round.
  void NextWeapon();
  void PreviousWeapon();
  // The inventory entry at selectedWeapon, or null.
  Item* GetWeapon() const;

  // The selected item, on the machine that resolves the match: a shell leaves through
  // Launch and the clients are told; a utility is used. Ignored while disabled.
  void Fire();
  // The one way a shell leaves the barrel, on the machine that resolves the match and on
  // every client replaying its record: the same record and power give the same shell.
  // False when nothing could be made (the path may have come over the network: Resources
  // keeps it inside the assets folder).
  bool Launch(const net::FireProjectileData& shot);

  void TakeDamage(int damage, foundation::Player* attacker, bool ignoreArmor = false);
  void Heal(int amount);
  void Death();

  void UpdateTankWithTankData(const net::TankFullData& data);
  // Puts the tank there at rest, turned so: righting it, or taking the server's pose.
  void PlaceAt(engine::Vector3 position, engine::Quaternion rotation);
  void UpdateTankWithTankData(const net::TankBasicData& data);
  net::TankBasicData ToTankBasicData() const;
  net::TankFullData ToTankFullData() const;

  void PaintTank();
  void PaintTankRecursive(engine::Transform& part);

  // Behaviour.
  void Start() override;
  void FixedUpdate(float deltaTime) override;
  void LateUpdate(float deltaTime) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void FindParts();
  void SetCenterOfMass();
  void TakeArmor();
  void CheckGround();
  // Puts a tank that has come to rest on its side or roof back on its tracks; `tilt` is the
  // angle in degrees between its up axis and the world's.
  void RightIfTipped(float tilt, float deltaTime);
  void FadeEngineSound();
  void FollowServer(float deltaTime);
  void ShowMuzzleFlash(engine::Vector3 direction);
  // The shell of the template at `path` as it would leave the barrel now.
  net::FireProjectileData AimedShot(const std::string& path) const;
  void RemovePreviousTrail();
  engine::Routine ReplaceWithWreck();
  // Whether a collision is with the battlefield's ground.
  static bool IsTerrain(const engine::Collision& collision);

  World world_;
  float strength_ = 0;
  engine::RigidBody* body_ = nullptr;
  float tippedFor_ = 0;
  engine::BoxCollider* box_ = nullptr;
  engine::CapsuleCollider* capsule_ = nullptr;
  // Either may go before the tank: the CPU opponent removes itself when the match ends.
  engine::Handle<ComputerPlayer> computer_;
  engine::Handle<engine::AudioSource> powerSound_;
};

}  // namespace battlefield
