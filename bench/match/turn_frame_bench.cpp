// Cost of one frame of game logic and physics during a turn with eight tanks: the match's own
// round of eight CPU opponents on a prepared landscape, played headless up to the first
// turn; then each iteration is one Engine::Tick of that round as it goes on (the CPU
// driving and aiming, the shot's flight, craters, the next turns). The counter
// "ms_per_frame" is the mean, "worst_frame_ms" the slowest (a crater's frame, say); the
// game wants at most 2 ms on one core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "foundation/game_info.h"
#include "foundation/scenes.h"
#include "match/game_queue.h"

#include "computer_match.h"

namespace {

using foundation::GameInfo;
using foundation::Scenes;

constexpr int TANKS = 8;
constexpr double LANDING_LIMIT = 120;

void SetUpMatch(std::uint64_t seed) { match::bench::StartComputerMatch(seed, TANKS); }

void TearDown() {
  engine::Engine::Shutdown();
  Scenes::ClearBuilders();
  GameInfo::Reset();
}

// The battlefield's sequencer once the first tank has its turn; null if none came.
match::GameQueue* FirstTurn() {
  engine::SceneManager::LoadScene(Scenes::BATTLEFIELD);
  engine::Engine::Tick();
  match::GameQueue* queue = engine::GameObject::FindObjectOfType<match::GameQueue>();
  const double begin = engine::Time::time;
  while (queue && queue->gameState != match::GameQueue::GameState::PlayerTurn &&
         engine::Time::time - begin < LANDING_LIMIT) {
    engine::Engine::Tick();
    queue = engine::GameObject::FindObjectOfType<match::GameQueue>();
  }
  return queue && queue->gameState == match::GameQueue::GameState::PlayerTurn ? queue : nullptr;
}

// Seeds draw the landscape; the first seed from `seed` that draws a prepared one.
match::GameQueue* PreparedRound(std::uint64_t seed) {
  for (;; ++seed) {
    SetUpMatch(seed);
    match::GameQueue* queue = FirstTurn();
    if (queue && !queue->maps[static_cast<std::size_t>(queue->loadedMap)].empty()) return queue;
    TearDown();
  }
}

void EightTankTurnFrame(benchmark::State& state) {
  const int landscape = PreparedRound(1)->loadedMap;
  double wall = 0, worst = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine::Engine::Tick();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    wall += seconds;
    worst = std::max(worst, seconds);
  }
  state.counters["ms_per_frame"] = state.iterations() > 0 ? wall * 1000 / static_cast<double>(state.iterations()) : 0;
  state.counters["worst_frame_ms"] = worst * 1000;
  state.counters["landscape"] = landscape;
  // Shown so a run whose round ended early, and so timed other scenes, stands out.
  match::GameQueue* after = engine::GameObject::FindObjectOfType<match::GameQueue>();
  state.counters["tanks_alive"] = after ? after->CountAliveTanks() : 0;
  TearDown();
}
// Sixty seconds of play: the first turn and the shots after it.
BENCHMARK(EightTankTurnFrame)->Unit(benchmark::kMillisecond)->Iterations(3600);

}  // namespace
