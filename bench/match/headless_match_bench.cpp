// Headless rounds of four computer players of one level, on seeds 1 to 72, each played to
// its end: how many end with a winner and how many in a draw, and how fast the match runs.
// The counter "realtime_factor" is simulated seconds per wall-clock second; the game wants
// at least 200 on one core. A round still going after ROUND_LIMIT simulated seconds is
// counted apart as unfinished (none should be: the stalemate rule ends every round).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "computer_match.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "foundation/game_info.h"
#include "foundation/player.h"
#include "foundation/scenes.h"

namespace {

using foundation::GameInfo;
using foundation::Scenes;
using CPULevel = foundation::Enums::CPULevel;

constexpr int PLAYERS = 4;
constexpr int SEEDS = 72;
constexpr double ROUND_LIMIT = 36000;

enum class Outcome { Won, Drawn, Unfinished };

// One round from the battlefield's set-up to the change of scene.
Outcome PlayRound(double& simulated) {
  engine::SceneManager::LoadScene(Scenes::BATTLEFIELD);
  engine::Engine::Tick();
  const double begin = engine::Time::time;
  while (engine::SceneManager::ActiveSceneIndex() == Scenes::BATTLEFIELD && engine::Time::time - begin < ROUND_LIMIT)
    engine::Engine::Tick();
  simulated = engine::Time::time - begin;
  if (engine::SceneManager::ActiveSceneIndex() == Scenes::BATTLEFIELD) return Outcome::Unfinished;
  return GameInfo::GetRound().winner ? Outcome::Won : Outcome::Drawn;
}

void HeadlessRounds(benchmark::State& state) {
  const auto level = static_cast<CPULevel>(state.range(0));
  engine::Log::Sink previous = engine::Log::SetSink([](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  });
  double simulated = 0, wall = 0;
  int won = 0, drawn = 0, unfinished = 0;
  for (auto _ : state) {
    for (int seed = 1; seed <= SEEDS; ++seed) {
      state.PauseTiming();
      match::bench::StartComputerMatch(static_cast<std::uint64_t>(seed), PLAYERS, level);
      state.ResumeTiming();
      const auto start = std::chrono::steady_clock::now();
      double seconds = 0;
      Outcome outcome = PlayRound(seconds);
      wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      simulated += seconds;
      (outcome == Outcome::Won ? won : outcome == Outcome::Drawn ? drawn : unfinished) += 1;
      std::printf("seed %2d  %-10s after %6.0f s\n", seed,
                  outcome == Outcome::Won ? "won" : outcome == Outcome::Drawn ? "drawn" : "unfinished", seconds);
      std::fflush(stdout);
      state.PauseTiming();
      engine::Engine::Shutdown();
      foundation::Scenes::ClearBuilders();
      state.ResumeTiming();
    }
  }
  engine::Log::SetSink(previous);
  const int rounds = won + drawn + unfinished;
  state.counters["won"] = won;
  state.counters["drawn"] = drawn;
  state.counters["unfinished"] = unfinished;
  state.counters["won_share"] = rounds > 0 ? static_cast<double>(won) / rounds : 0;
  state.counters["simulated_seconds_per_round"] = rounds > 0 ? simulated / rounds : 0;
  state.counters["realtime_factor"] = wall > 0 ? simulated / wall : 0;
  std::printf("level %d: %d rounds, %d won, %d drawn, %d unfinished (%.0f %% with a winner), %.0f simulated s a "
              "round, %.0fx real time\n",
              static_cast<int>(level), rounds, won, drawn, unfinished, rounds > 0 ? 100.0 * won / rounds : 0,
              rounds > 0 ? simulated / rounds : 0, wall > 0 ? simulated / wall : 0);
}
BENCHMARK(HeadlessRounds)
    ->ArgName("level")
    ->Arg(static_cast<int>(CPULevel::Easy))
    ->Arg(static_cast<int>(CPULevel::Normal))
    ->Arg(static_cast<int>(CPULevel::Hard))
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
