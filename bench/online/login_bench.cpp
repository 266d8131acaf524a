// The login round trip over loopback: the client's request through the frame loop, TLS
// with the pinned certificate, and the service's password check. Frames are ticked as fast
// as they go, so the time is the round trip itself; "longest_frame_us" is the longest single
// frame meanwhile, which shows that no frame waits for the service.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/engine.h"
#include "online/zarkol_api.h"
#include "tests/online/support/account_service_process.h"

namespace {

void Login(benchmark::State& state, const std::string& hashCost) {
  online::testing::AccountServiceProcess service(hashCost);
  engine::Engine::Start(engine::EngineOptions::Simulated());
  online::ZarkolAPI& api = *online::ZarkolAPI::Instance();
  api.Configure(service.Settings());
  double longest = 0;
  auto run = [&api, &longest](engine::Routine routine) {
    for (auto handle = api.StartRoutine(std::move(routine)); api.IsRunning(handle);) {
      auto start = std::chrono::steady_clock::now();
      engine::Engine::Tick();
      longest = std::max(longest, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
  };
  run(api.NewAccount("Gunner", "secret", "gunner@example.org"));
  longest = 0;
  for (auto _ : state) {
    run(api.Login("Gunner", "secret"));
    if (!api.LoginResponse()) state.SkipWithError("the login failed");
  }
  state.counters["longest_frame_us"] = longest;
  engine::Engine::Shutdown();
}

// A fresh TLS connection for every login, as after a start or a long pause.
void LoginNewConnection(benchmark::State& state) {
  online::testing::AccountServiceProcess service("interactive");
  engine::Engine::Start(engine::EngineOptions::Simulated());
  online::ZarkolAPI& api = *online::ZarkolAPI::Instance();
  api.Configure(service.Settings());
  auto run = [&api](engine::Routine routine) {
    for (auto handle = api.StartRoutine(std::move(routine)); api.IsRunning(handle);) engine::Engine::Tick();
  };
  run(api.NewAccount("Gunner", "secret", "gunner@example.org"));
  for (auto _ : state) {
    state.PauseTiming();
    api.Configure(service.Settings());
    state.ResumeTiming();
    run(api.Login("Gunner", "secret"));
    if (!api.LoginResponse()) state.SkipWithError("the login failed");
  }
  engine::Engine::Shutdown();
}

}  // namespace

BENCHMARK_CAPTURE(Login, minimum_hashing, std::string("minimum"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Login, deployed_hashing, std::string("interactive"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoginNewConnection)->Unit(benchmark::kMillisecond)->UseRealTime();
