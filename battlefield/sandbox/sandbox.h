#pragma once
// A battlefield to watch (`zarkol --sandbox`): a generated landscape under its sky and sun,
// two tanks in two player colours and a camera framing them. A gunner turns one tank's
// turret and cannon onto the other every few seconds and fires a lob solved to hit it, so
// shells, trails, craters, damage numbers, a tank's death and its wreck can all be judged
// with a window or checked without one. A destroyed target is replaced by a fresh tank.
#include <memory>
#include <string>

#include "battlefield/projectiles/world.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace foundation {
class Player;
}

namespace battlefield {

class BattlefieldTerrain;
class Tank;

class Sandbox : public engine::Behaviour {
 public:
  // Ground distance between the two tanks.
  static constexpr float SEPARATION = 44;
  // Seconds for the dropped tanks to come to rest before the first shot.
  static constexpr float SETTLE_SECONDS = 1.5f;
  // The gunner fires with whatever aim it has after this long.
  static constexpr float AIM_SECONDS = 3;
  // A shot still about after this long no longer holds up the next one.
  static constexpr float SHOT_SECONDS = 15;

  // Seconds from one shot's end to the next shot.
  float fireInterval = 2.5f;
  // Degrees above the horizontal the gunner lobs at.
  float elevation = 48;
  // Shots come down up to this far from the target's centre, so the craters spread.
  float spread = 2.5f;
  // Seconds a destroyed target lies before a new one replaces it.
  float replaceDelay = 5;
  std::string shooterTemplate = "Tanks/Basic Tank";
  std::string targetTemplate = "Tanks/T34";

  std::shared_ptr<foundation::Player> shooterPlayer;
  std::shared_ptr<foundation::Player> targetPlayer;
  engine::Handle<Tank> shooter;
  engine::Handle<Tank> target;
  // The generated ground and its volume, for local play without wind.
  World world;
  // Where each tank stands, on the ground.
  engine::Vector3 shooterSpot;
  engine::Vector3 targetSpot;
  int shotsFired = 0;

  // Registers the tank and ordnance templates and makes the sandbox the battlefield scene.
  static void Install();
  // The whole sandbox in the current scene.
  static Sandbox& Build();

  // A tank of the template for the player on `world`, dropped just above `spot` and facing
  // along `facing`; null (logged) when the template holds no tank.
  static Tank* SpawnTank(const std::string& path, const std::shared_ptr<foundation::Player>& player,
                         engine::Vector3 spot, engine::Vector3 facing, const World& world);

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Duel();
  engine::Routine AimAndFire(engine::Vector3 aimPoint);
  // Clears away the wreck the template at `wreckPath` left and drops in a new target.
  engine::Routine ReplaceTarget(std::string wreckPath);
  bool TargetStanding() const;
  // One frame of turning the turret and raising the cannon towards the point; true once on it.
  bool Steer(Tank& gunner, engine::Vector3 aimPoint) const;
};

}  // namespace battlefield
