// The gunner: aiming, firing, waiting for the shot, and replacing a destroyed target.
#include "battlefield/sandbox/sandbox.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "battlefield/items/item.h"
#include "battlefield/projectiles/projectile.h"
#include "battlefield/sandbox/lob.h"
#include "battlefield/tank/tank.h"
#include "battlefield/tank/tank_command.h"
#include "battlefield/terrain/battlefield_terrain.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/terrain_data.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "foundation/game_info.h"
#include "foundation/player.h"

namespace battlefield {
namespace {

using engine::Vector3;

// Degrees per second the gunner swings the turret and raises the cannon.
constexpr float TURN_RATE = 70;
constexpr float RAISE_RATE = 35;
// Close enough to fire, in degrees.
constexpr float ON_TARGET = 0.3f;
// Steps of the cannon's setting tried when looking for the wanted elevation.
constexpr float CANNON_STEP = 0.25f;

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

Vector3 Muzzle(const Tank& tank) {
  return tank.projectileStart ? tank.projectileStart->Position() : tank.transform().Position();
}

// Degrees above the horizontal.
float ElevationOf(Vector3 direction) {
  float length = direction.Magnitude();
  return length > 0 ? std::asin(engine::Clamp(direction.y / length, -1.0f, 1.0f)) * engine::RAD_TO_DEG : 0;
}

float SignedCannon(float yCannon) { return yCannon > 180 ? yCannon - 360 : yCannon; }

// The cannon setting whose barrel points closest to `wanted` degrees above the horizontal
// with the turret as it is now. Tried on the cannon itself, which the tank poses again from
// its setting before anything is drawn.
float CannonSettingFor(Tank& tank, float wanted) {
  float current = SignedCannon(tank.yCannon);
  if (!tank.cannon || tank.cannonControlledByAnimator) return current;
  const Vector3 pose = tank.CannonEulerAngles();
  float best = current, bestError = std::numeric_limits<float>::max();
  for (float setting = tank.minAngle; setting <= tank.maxAngle; setting += CANNON_STEP) {
    tank.cannon->SetLocalEulerAngles({pose.x, setting, pose.z});
    float error = std::fabs(ElevationOf(tank.ProjectileDirection()) - wanted);
    if (error < bestError) {
      bestError = error;
      best = setting;
    }
  }
  tank.cannon->SetLocalEulerAngles(pose);
  return best;
}

bool NoShotInFlight() { return engine::GameObject::FindObjectsOfType<Projectile>().empty(); }

}  // namespace

void Sandbox::Start() { StartRoutine(Duel()); }

bool Sandbox::TargetStanding() const { return target && !target->Dead(); }

void Sandbox::OnDestroy() {
  // Inventory items outlive scenes; the sandbox players' go with the sandbox.
  for (auto* player : {shooterPlayer.get(), targetPlayer.get()}) {
    if (!player) continue;
    for (const auto& entry : player->Inventory())
      if (Item* item = entry.Get()) engine::Object::Destroy(&item->gameObject());
    player->Inventory().clear();
  }
  foundation::GameInfo::Reset();
}

engine::Routine Sandbox::Duel() {
  co_await engine::Seconds(SETTLE_SECONDS);
  // The dead target's wreck, known while the tank is: it goes a moment after it dies.
  std::string wreckPath;
  while (shooter && !shooter->Dead()) {
    if (!TargetStanding()) {
      co_await ReplaceTarget(wreckPath);
      continue;
    }
    wreckPath = target->deadTank;
    float angle = engine::Random::Range(0.0f, 360.0f), distance = engine::Random::Range(0.0f, spread);
    Vector3 spot = target->Center() + engine::Quaternion::Euler(0, angle, 0) * Vector3::Forward() * distance;
    // Shells come down on the ground at the target's feet: a crater, and the blast still
    // reaches the tank. A shell on the hull would burst too high to dig.
    if (const BattlefieldTerrain* ground = world.terrain.Get()) spot.y = ground->Data()->GetHeight(spot.x, spot.z);
    co_await AimAndFire(spot);
    // A target that dies meanwhile is replaced at once rather than after the pause.
    const double giveUp = engine::Time::time + SHOT_SECONDS;
    co_await engine::Until([giveUp] { return NoShotInFlight() || engine::Time::time > giveUp; });
    const double next = engine::Time::time + fireInterval;
    co_await engine::Until([this, next] { return engine::Time::time >= next || !TargetStanding(); });
  }
  engine::Log::Info("Sandbox: the shooter is gone; no more shots");
}

bool Sandbox::Steer(Tank& gunner, Vector3 aimPoint) const {
  const float step = engine::Time::deltaTime;
  Vector3 barrel = Flat(gunner.ProjectileDirection()), wanted = Flat(aimPoint - Muzzle(gunner));
  float turn = 0;
  if (barrel.SqrMagnitude() > 0 && wanted.SqrMagnitude() > 0)
    turn = engine::SignedAngle(barrel, wanted, gunner.transform().Up());
  float raise = CannonSettingFor(gunner, elevation) - SignedCannon(gunner.yCannon);
  if (std::fabs(turn) < ON_TARGET && std::fabs(raise) < ON_TARGET) return true;
  if (gunner.headVelocity > 0)
    gunner.Turn(engine::Clamp(turn, -TURN_RATE * step, TURN_RATE * step) / gunner.headVelocity);
  if (gunner.aimVelocity > 0)
    gunner.Aim(engine::Clamp(raise, -RAISE_RATE * step, RAISE_RATE * step) / gunner.aimVelocity);
  return false;
}

engine::Routine Sandbox::AimAndFire(Vector3 aimPoint) {
  if (!shooter) co_return;
  shooter->BeginTurn();
  for (const double giveUp = engine::Time::time + AIM_SECONDS; engine::Time::time < giveUp;) {
    Tank* gunner = shooter.Get();
    if (!gunner || gunner->Dead()) co_return;
    if (!TargetStanding()) {
      gunner->EndTurn();
      co_return;
    }
    if (Steer(*gunner, aimPoint)) break;
    co_await engine::NextFrame();
  }
  Tank* gunner = shooter.Get();
  if (!gunner || gunner->Dead()) co_return;

  Vector3 direction = gunner->ProjectileDirection();
  std::optional<float> speed =
      Lob::Speed(Muzzle(*gunner), aimPoint, ElevationOf(direction), -engine::Physics::Gravity().y);
  if (!speed || *speed > gunner->MaxStrength()) {
    // Fired anyway: a shell that falls short still shows the flight and the blast.
    engine::Log::Warning("Sandbox: no lob within the tank's power reaches the target");
    speed = gunner->MaxStrength();
  }
  TankCommands::Issue(*gunner, TankCommand::Power(*speed));
  TankCommands::Issue(*gunner, TankCommand::Fire());
  ++shotsFired;
  engine::Log::Info("Sandbox shot " + std::to_string(shotsFired) + " at power " + std::to_string(*speed) + " on frame " +
                    std::to_string(engine::Time::frameCount));
}

engine::Routine Sandbox::ReplaceTarget(std::string wreckPath) {
  std::string wreck;
  if (!wreckPath.empty())
    if (const engine::Template* resource = engine::Resources::Load(wreckPath))
      wreck = resource->data.value("name", std::string());
  co_await engine::Seconds(replaceDelay);
  if (!wreck.empty())
    if (engine::GameObject* remains = engine::GameObject::Find(wreck)) engine::Object::Destroy(remains);
  if (target) engine::Object::Destroy(&target->gameObject());
  target = SpawnTank(targetTemplate, targetPlayer, targetSpot, shooterSpot - targetSpot, world);
  if (!target) co_return;
  // Give the new tank a moment to land before it is shot at.
  co_await engine::Seconds(SETTLE_SECONDS);
}

}  // namespace battlefield
