#pragma once
// A shot in flight: made from a weapon's template (a rigid body, a collider and this), it
// flies under gravity, drifts with the round's wind and explodes on its first contact,
// damaging the tanks in its radius and digging a crater. An airstrike marker instead lands
// and calls in the jet. A projectile ends its life by removing itself, which is how the
// match sequencer knows the shot is over.
#include <memory>
#include <string>
#include <vector>

#include "battlefield/projectiles/cpu_shot_tracker.h"
#include "battlefield/projectiles/falloff_curve.h"
#include "battlefield/projectiles/world.h"
#include "engine/behaviour.h"
#include "engine/collider.h"
#include "engine/math.h"
#include "foundation/enums.h"
#include "foundation/player.h"

namespace engine {
struct Collision;
class RigidBody;
class Settings;
class TrailRenderer;
}  // namespace engine

namespace battlefield {

class BattlefieldTerrain;
class Jet;
class Tank;

class Projectile : public engine::Behaviour {
 public:
  using WeaponType = foundation::Enums::WeaponType;

  static constexpr float OUT_OF_BOUNDS_GRACE = 5;
  static constexpr float WATCH_INTERVAL = 0.2f;
  // Measurements of growing distance after which a projectile outside counts as lost.
  static constexpr int WATCH_LIMIT = 9;
  static constexpr float DIRECT_HIT_SPEED_BONUS = 0.02f;
  static constexpr float TRAIL_SECONDS = 30;
  static constexpr float TRAIL_WIDTH = 0.2f;
  static constexpr float JET_DISTANCE = 800;
  static constexpr float JET_HEIGHT = 100;
  // Physics layer: shots pass through each other (a jet's bombs drop side by side).
  static constexpr int LAYER = 8;

  // Template settings.
  int damage = 0;
  // Explosion and crater radius.
  float hitRadius = 0;
  bool ignoreWind = false;
  bool trails = true;
  WeaponType weaponType = WeaponType::Standard;
  // Damage factor by distance / radius, for tanks not struck directly.
  FalloffCurve damageFalloff;
  // Effect template shown at the impact; empty for none.
  std::string hitEffect;

  // Run-time state.
  bool flying = false;
  // A bomb of the jet's drop.
  bool isMultiple = false;
  bool destroyed = false;
  double beginTime = 0;
  std::shared_ptr<foundation::Player> owner;
  // The computer player that fired it, if any.
  engine::Handle<CPUShotTracker> cpuOwner;
  engine::Vector3 storeVelocity;
  // The world's wind where the rules let it act; otherwise none.
  engine::Vector3 calculatedWind;
  double leftBounds = 0;
  engine::Vector3 boundPosition;
  // The battlefield volume: the world's, or the one it was last seen leaving; null when
  // there is none.
  engine::Handle<engine::BoxCollider> bounds;
  bool outsideBounds = false;
  // Tanks this projectile's explosion has already damaged.
  std::vector<const Tank*> damagedTargets;
  engine::Handle<engine::TrailRenderer> trail;

  void Configure(const engine::Settings& settings);

  void Awake() override;
  void Update(float deltaTime) override;
  void FixedUpdate(float fixedDeltaTime) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The battlefield it flies over, from whoever made it (the firing tank, the jet); until
  // then the empty one.
  void SetWorld(const World& world);
  const World& GetWorld() const { return world_; }
  // Launch along `direction` (a unit vector) at `velocity` world units per second.
  void Fire(engine::Vector3 direction, float velocity);
  // The explosion: damages each tank with a collider in the sphere once, with a bonus for
  // the tank whose collider was struck, and digs a crater into the terrain.
  void AreaDamage(int damage, float radius, engine::Vector3 position, const engine::Collider* directHitCollider);
  // Calls in the jet over a landed marker.
  void Airstrike(engine::Vector3 position);
  // A remote client's report that its copy of the shot is gone; elsewhere nothing.
  void SendProjectileDone();

  const std::shared_ptr<foundation::Player>& Owner() const { return owner; }
  void SetOwner(std::shared_ptr<foundation::Player> player) { owner = std::move(player); }
  // Null once the computer player has been removed.
  CPUShotTracker* CPUOwner() const { return cpuOwner.Get(); }
  void SetCPUOwner(CPUShotTracker* computer) { cpuOwner = computer; }
  bool Flying() const { return flying; }
  bool IsMultiple() const { return isMultiple; }
  void SetIsMultiple(bool multiple) { isMultiple = multiple; }
  bool Destroyed() const { return destroyed; }
  // Setting it also leaves the trail behind on the battlefield.
  void SetDestroyed(bool value);
  // A remote client's copy of a shot damages nothing and reports when it is done.
  foundation::MatchSession& Session() const { return world_.Session(); }

  // Name of the object that keeps a player's last trail.
  static std::string TrailName(const foundation::Player& player);

 private:
  // Meets the ground at once when the shell is under its surface; true when it did.
  bool BelowGround();
  // Stops the shell at `point` on what it met, as a physics contact would.
  void Strike(engine::GameObject* object, engine::Collider* collider, engine::RigidBody* body,
              engine::Vector3 point, engine::Vector3 normal);
  void StartOutOfBoundsWatch();
  engine::Routine OutOfBoundsWatch();
  void Lost();
  void Explode(const engine::Collision& collision);
  void Land();
  engine::Routine RemoveWhenBombGone(Jet* strike);
  engine::Routine WaitForJet();
  void AddTrail();
  void KeepTrail();
  void Remove();

  engine::RigidBody* body_ = nullptr;
  World world_;
  bool watching_ = false;
};

}  // namespace battlefield
