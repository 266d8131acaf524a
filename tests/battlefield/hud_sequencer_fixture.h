/*
 * Gives the HUD tests a match they steer by hand: the sequencer answers straight from public
 * fields, and nothing advances unless a test changes them. SetUp must run before any AddTank call,
 * since it creates the sequencer that the tanks are listed in. The order of the AddTank calls
 * fixes each tank's index, which Turn then uses to pick the current one. After setting the state,
 * a test runs Frame so that the behaviours see it.
 */
#pragma once
// A stand-in match sequencer whose state the test sets, over the tank fixture's battlefield.
#include <vector>

#include "battlefield/hud/battle_sequencer.h"
#include "battlefield/projectiles/projectile.h"
#include "battlefield/tank/tank.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/rigid_body.h"
#include "tank_fixture.h"

namespace battlefield {

class FakeSequencer : public engine::Behaviour, public BattleSequencer {
 public:
  GameState state = GameState::BeginGame;
  std::vector<engine::Handle<Tank>> tanks;
  int current = -1;
  engine::Handle<Projectile> projectile;
  float timeLeft = 40, maxTime = 40;
  engine::Vector3 wind;
  int map = 0;
  int alive = 0;

  Tank* CurrentTank() const override { return TankAt(current); }
  // True in the end state as well: only the state before the first turn does not count.
  bool OnGoingGame() const override { return state != GameState::BeginGame; }
  GameState CurrentGameState() const override { return state; }
  int TankCount() const override { return static_cast<int>(tanks.size()); }
  // Gives null for an index out of range, including the -1 that current starts with, and also for
  // a tank that has been destroyed, because its handle is then empty.
  Tank* TankAt(int index) const override {
    return index >= 0 && index < TankCount() ? tanks[index].Get() : nullptr;
  }
  Projectile* ActiveProjectile() const override { return projectile.Get(); }
  float TimeLeft() const override { return timeLeft; }
  float MaxTime() const override { return maxTime; }
  engine::Vector3 Wind() const override { return wind; }
  int LoadedMap() const override { return map; }
  int TanksAlive() const override { return alive; }

  void Turn(int index) {
    current = index;
    state = GameState::PlayerTurn;
  }
};

class SequencerFixture : public TankFixture {
 protected:
  void SetUp() override {
    TankFixture::SetUp();
    engine::Input::Reset();
    engine::Input::BeginFrame();
    sequencer = &engine::GameObject::Create("Sequencer")->AddComponent<FakeSequencer>();
  }
  void TearDown() override {
    engine::Input::Reset();
    engine::Input::BeginFrame();
    TankFixture::TearDown();
  }

  Tank& AddTank(const std::shared_ptr<foundation::Player>& player, engine::Vector3 position) {
    Tank& tank = Spawn("Tanks/Basic Tank", player, position);
    // Held where it was put: nothing here is about driving.
    if (tank.Body()) tank.Body()->isKinematic = true;
    sequencer->tanks.push_back(&tank);
    // Follows the tanks added, not their health, so a test that destroys one sets the count
    // itself.
    sequencer->alive = static_cast<int>(sequencer->tanks.size());
    return tank;
  }

  // One frame of the game; touches for it are given before.
  static void Frame() {
    engine::Engine::Tick();
    // Comes after the tick, so input given before Frame is still fresh while the behaviours run
    // and is old by the next one.
    engine::Input::BeginFrame();
  }
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  FakeSequencer* sequencer = nullptr;
};

}  // namespace battlefield
