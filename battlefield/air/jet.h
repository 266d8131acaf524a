#pragma once
// The airstrike jet: called in over a landed marker, it crosses the battlefield in a
// straight line and drops its bombs one after another. The bombs are ordinary projectiles
// held still among the jet's parts until they drop.
#include <memory>
#include <vector>

#include "engine/audio_source.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "foundation/player.h"

namespace engine {
class RigidBody;
class Settings;
}  // namespace engine

namespace battlefield {

class Projectile;
struct World;

class Jet : public engine::Behaviour {
 public:
  // The jet leaves this long after it was created, whether or not its bombs have landed.
  static constexpr float LIFETIME = 20;
  // Dropped bombs fly at this share of the jet's speed.
  static constexpr float BOMB_SPEED_SHARE = 1.0f / 3.0f;

  // Template settings.
  float velocity = 100;
  float timeToDrop = 0;
  float interval = 0.25f;

  // The bombs, in dropping order: the projectiles among the jet's parts.
  std::vector<engine::Handle<Projectile>> weapons;
  // One per bomb, played when it drops: the sound sources on the jet itself, in order.
  std::vector<engine::Handle<engine::AudioSource>> dropSound;

  // Run-time state.
  double begin = 0;
  double lastDrop = 0;
  int currentWeapon = 0;
  bool weaponsDropped = false;
  bool weaponsExploded = false;
  std::shared_ptr<foundation::Player> owner;

  void Configure(const engine::Settings& settings);

  // The jet of the resource "Utilities/F22" for a marker at `target`: at the reference
  // point raised by the strike height, facing the marker horizontally. Null (logged) when
  // the resource does not load or holds no jet. Its bombs fly over `world`.
  static Jet* Spawn(engine::Vector3 target, engine::Vector3 referencePoint, std::shared_ptr<foundation::Player> owner,
                    const World& world);

  void Awake() override;
  void Start() override;
  void Update(float deltaTime) override;

  bool DroppedWeapons() const { return weaponsDropped; }
  // Once every bomb is gone; stays true.
  bool WeaponsExploded();
  // Some bomb no longer exists: the strike has begun to land.
  bool AnyWeaponGone() const;
  const std::shared_ptr<foundation::Player>& Owner() const { return owner; }
  // Also hands the owner to every bomb, for damage and statistics.
  void SetOwner(std::shared_ptr<foundation::Player> player);

 private:
  void Drop();

  engine::RigidBody* body_ = nullptr;
};

}  // namespace battlefield
