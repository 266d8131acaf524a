#pragma once
// A stand-in for the CPU opponent in headless matches, where what is under test is the
// match and not the aiming: after a second of its turn it fires its dearest shell at the
// nearest living tank and steers the new shell onto a high throw that comes down on that
// tank under gravity and the round's wind. Everything after the launch (flight, explosion,
// damage, craters, kills) is the game's own.
#include <algorithm>
#include <cmath>

#include "battlefield/items/item.h"
#include "battlefield/projectiles/projectile.h"
#include "battlefield/tank/computer_player.h"
#include "battlefield/tank/tank.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/rigid_body.h"
#include "engine/time.h"
#include "foundation/game_info.h"
#include "match/game_queue.h"
#include "match/turn_controllers.h"

namespace match::testing {

class ScriptedGunner : public battlefield::ComputerPlayer {
 public:
  static constexpr float THINKING_SECONDS = 1;
  // Steep enough to come down into craters and to climb out of them.
  static constexpr float FLIGHT_SECONDS = 4;

  static void Install() {
    TurnControllers::computer = [](battlefield::Tank& tank, bool) {
      tank.gameObject().AddComponent<ScriptedGunner>();
    };
  }

  void SetStep(int value) override { fired_ = value != 0; }
  void SetLastShot(engine::Vector3) override {}
  void SetLastShotOutOfBounds(bool) override {}
  void SetLastShotDestroyedMovingUpwards(bool) override {}
  void SetHitLastShot(bool) override {}

  void Update(float) override {
    if (!queue_) queue_ = engine::GameObject::FindObjectOfType<GameQueue>();
    battlefield::Tank* tank = GetComponent<battlefield::Tank>();
    GameQueue* queue = queue_.Get();
    if (!tank || !queue || queue->Tank() != tank || queue->gameState != GameQueue::GameState::PlayerTurn ||
        tank->disabled || fired_ || engine::Time::time < queue->beginTimer + THINKING_SECONDS)
      return;
    battlefield::Tank* target = Nearest(*queue, *tank);
    if (!target) return;
    ChooseWeapon(*tank);
    const auto before = engine::GameObject::FindObjectsOfType<battlefield::Projectile>();
    fired_ = true;
    tank->Fire();
    for (battlefield::Projectile* shell : engine::GameObject::FindObjectsOfType<battlefield::Projectile>()) {
      if (std::find(before.begin(), before.end(), shell) != before.end()) continue;
      if (auto* body = shell->GetComponent<engine::RigidBody>()) body->SetVelocity(Launch(*shell, *target));
    }
  }

 private:
  static engine::Vector3 Launch(const battlefield::Projectile& shell, const battlefield::Tank& target) {
    const engine::Vector3 wind = shell.ignoreWind ? engine::Vector3{} : shell.calculatedWind;
    const engine::Vector3 acceleration = engine::Physics::Gravity() + wind;
    const engine::Vector3 offset = target.Center() - shell.transform().Position();
    return offset / FLIGHT_SECONDS - acceleration * (0.5f * FLIGHT_SECONDS);
  }

  // The dearest shell held; an airstrike marker would call in the jet instead.
  static void ChooseWeapon(battlefield::Tank& tank) {
    if (!tank.controllingPlayer) return;
    const auto& inventory = tank.controllingPlayer->Inventory();
    int best = 0;
    for (int i = 0; i < static_cast<int>(inventory.size()); ++i) {
      const battlefield::Item* item = inventory[i].Get();
      if (!item || item->itemType != battlefield::Item::ItemType::Weapon || item->itemName == "Airstrike") continue;
      if (!inventory[best] || item->cost > inventory[best]->cost) best = i;
    }
    tank.selectedWeapon = best;
  }

  static battlefield::Tank* Nearest(const GameQueue& queue, const battlefield::Tank& self) {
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

  engine::Handle<GameQueue> queue_;
  bool fired_ = false;
};

}  // namespace match::testing
