// Speed of a headless match: rounds of four computer players on a fixed seed, as fast as
// the machine goes. The counter "realtime_factor" is simulated seconds per wall-clock
// second; the game wants at least 200 on one core.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "battlefield/items/item.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "foundation/game_info.h"
#include "foundation/player.h"
#include "foundation/scenes.h"
#include "match/match_scenes.h"
#include "scripted_gunner.h"

namespace {

using foundation::GameInfo;
using foundation::Scenes;

constexpr int PLAYERS = 4;
constexpr double ROUND_LIMIT = 1800;

void SetUpMatch(std::uint64_t seed) {
  engine::Engine::Start(engine::EngineOptions::Simulated(seed));
  match::MatchScenes::Install();
  Scenes::Register();
  match::testing::ScriptedGunner::Install();
  GameInfo::Reset();
  GameInfo::maxRounds = 100;
  for (int i = 0; i < PLAYERS; ++i) {
    auto player = std::make_shared<foundation::Player>();
    player->SetPlayerId("CPU " + std::to_string(i));
    player->SetHuman(false);
    player->SetConnectionId(i);
    if (battlefield::Item* weapon = battlefield::Item::Create("Items/BasicProjectile"))
      battlefield::Item::AddItem(*weapon, player->Inventory());
    GameInfo::players.push_back(player);
  }
}

// One round from the battlefield's set-up to the change of scene; simulated seconds.
double PlayRound() {
  engine::SceneManager::LoadScene(Scenes::BATTLEFIELD);
  engine::Engine::Tick();
  const double begin = engine::Time::time;
  while (engine::SceneManager::ActiveSceneIndex() == Scenes::BATTLEFIELD && engine::Time::time - begin < ROUND_LIMIT)
    engine::Engine::Tick();
  return engine::Time::time - begin;
}

void HeadlessRound(benchmark::State& state) {
  double simulated = 0;
  double wall = 0;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    SetUpMatch(seed++);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    simulated += PlayRound();
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    engine::Engine::Shutdown();
    foundation::Scenes::ClearBuilders();
    state.ResumeTiming();
  }
  state.counters["simulated_seconds"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
  state.counters["realtime_factor"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(HeadlessRound)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
