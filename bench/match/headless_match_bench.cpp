// Speed of a headless match: rounds of four computer players on a fixed seed, as fast as
// the machine goes. The counter "realtime_factor" is simulated seconds per wall-clock
// second; the game wants at least 200 on one core.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "foundation/game_info.h"
#include "foundation/scenes.h"
#include "computer_match.h"

namespace {

using foundation::GameInfo;
using foundation::Scenes;

constexpr int PLAYERS = 4;
constexpr double ROUND_LIMIT = 1800;

void SetUpMatch(std::uint64_t seed) {
  match::bench::StartComputerMatch(seed, PLAYERS);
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
