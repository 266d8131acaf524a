#pragma once
// A stand-in for the CPU opponent in headless matches: it turns the turret to the nearest
// living tank, raises the cannon to about 40 degrees, works out the power of a drag-free
// throw and fires, scaling the power by how far its last shot at that target fell short or
// long. Enough to finish rounds; not the game's opponent.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "battlefield/tank/computer_player.h"
#include "battlefield/tank/tank.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "match/game_queue.h"
#include "match/turn_controllers.h"

namespace match::testing {

class ScriptedGunner : public battlefield::ComputerPlayer {
 public:
  static constexpr float ELEVATION = 40;

  static void Install() {
    TurnControllers::computer = [](battlefield::Tank& tank, bool) {
      tank.gameObject().AddComponent<ScriptedGunner>();
    };
  }

  void SetStep(int value) override { step_ = value; }
  void SetLastShot(engine::Vector3 point) override {
    if (auto* t = GetComponent<battlefield::Tank>(); t && target_) fprintf(stderr, "LAND landed=%.1f wanted=%.1f lateral=%.1f\n", engine::ProjectOnPlane(point - t->Center(), engine::Vector3::Up()).Magnitude(), engine::ProjectOnPlane(target_->Center() - t->Center(), engine::Vector3::Up()).Magnitude(), engine::ProjectOnPlane(point - target_->Center(), engine::Vector3::Up()).Magnitude());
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
      powerFactor_ = 1;
      haveLastShot_ = false;
    }
    const engine::Vector3 up = engine::Vector3::Up();
    const engine::Vector3 toTarget = target->Center() - tank->Center();
    const engine::Vector3 barrel = tank->ProjectileDirection();
    switch (step_) {
      case 0: {
        if (haveLastShot_) Learn(*tank, *target);
        step_ = 1;
        break;
      }
      case 1: {
        float angle = engine::SignedAngle(engine::ProjectOnPlane(barrel, up), engine::ProjectOnPlane(toTarget, up), up);
        if (std::abs(angle) > 1) tank->Turn(angle > 0 ? 1.0f : -1.0f);
        else step_ = 2;
        break;
      }
      case 2: {
        float elevation = Elevation(barrel);
        if (std::abs(elevation - ELEVATION) < 1 || ++aimFrames_ > 400) {
          aimFrames_ = 0;
          step_ = 3;
          break;
        }
        // Which way the cannon part turns differs per model: learn it from the last step.
        if (lastElevation_) {
          const float moved = elevation - *lastElevation_;
          const bool away = moved * (ELEVATION - *lastElevation_) < 0;
          const bool stuck = std::abs(moved) < 1e-4f;
          if (away || (stuck && !flipped_)) {
            aimDirection_ = -aimDirection_;
            flipped_ = true;
          } else if (stuck) {
            step_ = 3;
            break;
          }
        }
        lastElevation_ = elevation;
        tank->Aim(aimDirection_ * (ELEVATION > elevation ? 1.0f : -1.0f));
        break;
      }
      case 3: {
        const engine::Vector3 start = tank->projectileStart ? tank->projectileStart->Position() : tank->Center();
        const engine::Vector3 flat = engine::ProjectOnPlane(target->Center() - start, up);
        const float distance = flat.Magnitude();
        const float height = target->Center().y - start.y;
        const float elevation = Elevation(barrel) * engine::DEG_TO_RAD;
        const float gravity = std::abs(engine::Physics::Gravity().y);
        const float below = 2 * std::cos(elevation) * std::cos(elevation) * (distance * std::tan(elevation) - height);
        float power = below > 0 ? std::sqrt(gravity * distance * distance / below) : tank->MaxStrength();
        tank->SetStrength(power * powerFactor_);
        fprintf(stderr, "SHOT d=%.1f h=%.1f e=%.1f power=%.1f factor=%.2f max=%.1f yC=%.1f\n", distance, height, elevation*engine::RAD_TO_DEG, power, powerFactor_, tank->MaxStrength(), tank->yCannon);
        tank->Fire();
        lastElevation_.reset();
        flipped_ = false;
        step_ = 4;
        break;
      }
      default:
        break;
    }
  }

 private:
  static float Elevation(engine::Vector3 direction) {
    float length = direction.Magnitude();
    return length > 0 ? std::asin(std::clamp(direction.y / length, -1.0f, 1.0f)) * engine::RAD_TO_DEG : 0;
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
    float landed = engine::ProjectOnPlane(lastShot_ - tank.Center(), up).Magnitude();
    float wanted = engine::ProjectOnPlane(target.Center() - tank.Center(), up).Magnitude();
    if (landed > 1) powerFactor_ *= std::clamp(std::sqrt(wanted / landed), 0.8f, 1.25f);
    powerFactor_ = std::clamp(powerFactor_, 0.5f, 2.0f);
    haveLastShot_ = false;
  }

  engine::Handle<GameQueue> queue_;
  engine::Handle<battlefield::Tank> target_;
  int step_ = 0;
  int aimFrames_ = 0;
  float aimDirection_ = 1;
  std::optional<float> lastElevation_;
  float powerFactor_ = 1;
  bool flipped_ = false;
  engine::Vector3 lastShot_;
  bool haveLastShot_ = false;
};

}  // namespace match::testing
