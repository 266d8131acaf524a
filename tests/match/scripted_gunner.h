#pragma once
// A stand-in for the CPU opponent in headless matches: it works out the launch velocity that
// carries a shell to the nearest living tank under gravity and the round's wind, turns the
// turret and raises the cannon to it, and fires; each miss at the same target moves its aim
// point the other way, and a shot stopped short by a hill makes it throw higher. Enough to
// finish rounds; not the game's opponent.
#include <algorithm>
#include <cmath>
#include <optional>

#include "battlefield/tank/computer_player.h"
#include "battlefield/tank/tank.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "foundation/game_info.h"
#include "match/game_queue.h"
#include "match/turn_controllers.h"

namespace match::testing {

class ScriptedGunner : public battlefield::ComputerPlayer {
 public:
  // The shot is planned as the flight of a 40-degree throw without wind.
  static constexpr float PLANNED_ELEVATION = 40;
  static constexpr float STEEPER = 8;
  static constexpr float LOWEST = 5;
  static constexpr float HIGHEST = 60;
  static constexpr float CORRECTION_SHARE = 0.8f;
  static constexpr float LARGEST_CORRECTION = 40;
  static constexpr int AIM_FRAMES = 600;

  static void Install() {
    TurnControllers::computer = [](battlefield::Tank& tank, bool) {
      tank.gameObject().AddComponent<ScriptedGunner>();
    };
  }

  void SetStep(int value) override { step_ = value; }
  void SetLastShot(engine::Vector3 point) override {
    lastShot_ = point;
    haveLastShot_ = true;
  }
  void SetLastShotOutOfBounds(bool) override {}
  void SetLastShotDestroyedMovingUpwards(bool) override {}
  void SetHitLastShot(bool) override {}

  void Update(float) override {
    if (!queue_) queue_ = engine::GameObject::FindObjectOfType<GameQueue>();
    battlefield::Tank* tank = GetComponent<battlefield::Tank>();
    GameQueue* queue = queue_.Get();
    if (!tank || !queue || queue->Tank() != tank || queue->gameState != GameQueue::GameState::PlayerTurn ||
        tank->disabled)
      return;
    battlefield::Tank* target = Nearest(*queue, *tank);
    if (!target) return;
    if (target != target_.Get()) {
      target_ = target;
      correction_ = {};
      planned_ = PLANNED_ELEVATION;
      haveLastShot_ = false;
    }
    const engine::Vector3 up = engine::Vector3::Up();
    const engine::Vector3 barrel = tank->ProjectileDirection();
    switch (step_) {
      case 0:
        if (haveLastShot_) Learn(*tank, *target);
        Plan(*queue, *tank, *target);
        frames_ = 0;
        lastElevation_.reset();
        flipped_ = false;
        step_ = 1;
        break;
      case 1: {
        float angle = engine::SignedAngle(engine::ProjectOnPlane(barrel, up), heading_, up);
        if (std::abs(angle) > 0.5f && ++frames_ < AIM_FRAMES) tank->Turn(angle > 0 ? 1.0f : -1.0f);
        else {
          frames_ = 0;
          step_ = 2;
        }
        break;
      }
      case 2:
        if (Elevate(*tank, Elevation(barrel))) step_ = 3;
        break;
      case 3:
        tank->SetStrength(SpeedAlong(barrel / barrel.Magnitude(), *tank));
        tank->Fire();
        step_ = 4;
        break;
      default:
        break;
    }
  }

 private:
  static float Elevation(engine::Vector3 direction) {
    float length = direction.Magnitude();
    return length > 0 ? std::asin(std::clamp(direction.y / length, -1.0f, 1.0f)) * engine::RAD_TO_DEG : 0;
  }

  static engine::Vector3 Start(const battlefield::Tank& tank) {
    return tank.projectileStart ? tank.projectileStart->Position() : tank.Center();
  }

  engine::Vector3 Acceleration() const {
    const engine::Vector3 wind = foundation::GameInfo::gameRules.Wind() && queue_ ? queue_->Wind() : engine::Vector3{};
    return engine::Physics::Gravity() + wind;
  }

  void Plan(const GameQueue&, const battlefield::Tank& tank, const battlefield::Tank& target) {
    aim_ = target.Center() + correction_;
    const engine::Vector3 offset = aim_ - Start(tank);
    const float distance = std::max(engine::ProjectOnPlane(offset, engine::Vector3::Up()).Magnitude(), 1.0f);
    const float planned = planned_ * engine::DEG_TO_RAD;
    const float gravity = std::abs(engine::Physics::Gravity().y);
    const float speed = std::sqrt(gravity * distance / std::sin(2 * planned));
    const float time = distance / (speed * std::cos(planned));
    const engine::Vector3 launch = offset / time - Acceleration() * (0.5f * time);
    heading_ = engine::ProjectOnPlane(launch, engine::Vector3::Up());
    elevation_ = std::clamp(Elevation(launch), LOWEST, HIGHEST);
  }

  // The speed along `direction` whose flight passes closest to the aim point.
  float SpeedAlong(engine::Vector3 direction, const battlefield::Tank& tank) const {
    const engine::Vector3 offset = aim_ - Start(tank);
    const engine::Vector3 acceleration = Acceleration();
    float best = tank.MaxStrength();
    float bestError = -1;
    for (float time = 0.2f; time < 15; time += 0.02f) {
      const engine::Vector3 drift = acceleration * (0.5f * time * time);
      const float speed = engine::Vector3::Dot(direction, offset - drift) / time;
      if (speed <= 0) continue;
      const float error = (direction * (speed * time) + drift - offset).Magnitude();
      if (bestError < 0 || error < bestError) {
        bestError = error;
        best = speed;
      }
    }
    return best;
  }

  // One step of raising or lowering the cannon; true once it points at the planned height.
  bool Elevate(battlefield::Tank& tank, float elevation) {
    if (std::abs(elevation - elevation_) < 0.5f || ++frames_ > AIM_FRAMES) return true;
    // Which way the cannon part turns differs per model: learn it from the last step.
    if (lastElevation_) {
      const float moved = elevation - *lastElevation_;
      const bool away = moved * (elevation_ - *lastElevation_) < 0;
      const bool stuck = std::abs(moved) < 1e-4f;
      if (away || (stuck && !flipped_)) {
        aimDirection_ = -aimDirection_;
        flipped_ = true;
      } else if (stuck) {
        return true;
      }
    }
    lastElevation_ = elevation;
    tank.Aim(aimDirection_ * (elevation_ > elevation ? 1.0f : -1.0f));
    return false;
  }

  battlefield::Tank* Nearest(const GameQueue& queue, const battlefield::Tank& self) const {
    battlefield::Tank* nearest = nullptr;
    float best = 0;
    for (const auto& each : queue.Tanks()) {
      battlefield::Tank* other = each.Get();
      if (!other || other == &self || other->Dead()) continue;
      float distance = engine::Vector3::Distance(other->transform().Position(), self.transform().Position());
      if (!nearest || distance < best) {
        nearest = other;
        best = distance;
      }
    }
    return nearest;
  }

  void Learn(const battlefield::Tank& tank, const battlefield::Tank& target) {
    const engine::Vector3 up = engine::Vector3::Up();
    const float landed = engine::ProjectOnPlane(lastShot_ - Start(tank), up).Magnitude();
    const float wanted = engine::ProjectOnPlane(aim_ - Start(tank), up).Magnitude();
    haveLastShot_ = false;
    if (landed < 0.5f * wanted) {
      planned_ = std::min(planned_ + STEEPER, HIGHEST);
      return;
    }
    correction_ = correction_ - engine::ProjectOnPlane(lastShot_ - target.Center(), up) * CORRECTION_SHARE;
    if (correction_.Magnitude() > LARGEST_CORRECTION) correction_ = correction_ * (LARGEST_CORRECTION / correction_.Magnitude());
  }

  engine::Handle<GameQueue> queue_;
  engine::Handle<battlefield::Tank> target_;
  int step_ = 0;
  int frames_ = 0;
  engine::Vector3 heading_;
  float elevation_ = PLANNED_ELEVATION;
  float planned_ = PLANNED_ELEVATION;
  engine::Vector3 aim_;
  engine::Vector3 correction_;
  float aimDirection_ = 1;
  bool flipped_ = false;
  std::optional<float> lastElevation_;
  engine::Vector3 lastShot_;
  bool haveLastShot_ = false;
};

}  // namespace match::testing
