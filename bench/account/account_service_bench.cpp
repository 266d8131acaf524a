// The account service over loopback HTTPS with the real password hashing (argon2id at
// libsodium's interactive cost). LoginRoundTrip is one client's login, request to answer;
// the 50-thread runs are 50 clients at once, each on its own keep-alive connection, and their
// items_per_second is the service's throughput. Arg 0 is SQLite, 1 a throw-away PostgreSQL
// (skipped where PostgreSQL cannot start), 2 SQLite with the cheapest hashing, which shows what
// a login costs apart from its password hash.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "tests/services/account/support/api_calls.h"
#include "tests/services/account/support/throwaway_postgres.h"

namespace {

using account::testing::RunningService;

constexpr int CLIENTS = 50;

// One service per backend for the whole run, with an account for every client.
RunningService* Service(int backend, std::string& whyNot) {
  static std::mutex mutex;
  static std::map<int, std::unique_ptr<RunningService>> services;
  std::lock_guard lock(mutex);
  if (auto found = services.find(backend); found != services.end()) return found->second.get();
  std::string url;
  if (backend == 1) {
    auto* postgres = account::testing::SharedPostgres(whyNot);
    if (!postgres) return nullptr;
    url = postgres->FreshDatabase();
  }
  const auto cost = backend == 2 ? account::HashCost::Minimum : account::HashCost::Interactive;
  auto service = std::make_unique<RunningService>(url, cost);
  auto client = service->Client();
  for (int i = 0; i < CLIENTS; ++i) account::testing::Register(*client, "bench" + std::to_string(i));
  return (services[backend] = std::move(service)).get();
}

RunningService* Prepare(benchmark::State& state) {
  static const char* const LABELS[] = {"SQLite", "PostgreSQL", "SQLite, cheapest hash"};
  std::string whyNot;
  RunningService* service = Service(static_cast<int>(state.range(0)), whyNot);
  if (!service) state.SkipWithError(("PostgreSQL skipped: " + whyNot).c_str());
  state.SetLabel(LABELS[state.range(0)]);
  return service;
}

// The TLS handshake happens here, before the timing starts: the game keeps its connection.
void Connect(httplib::SSLClient& client) { client.Get(account::testing::Url("motd").c_str()); }

void LoginRoundTrip(benchmark::State& state) {
  RunningService* service = Prepare(state);
  if (!service) return;
  auto client = service->Client();
  Connect(*client);
  for (auto _ : state) {
    if (!account::testing::LogIn(*client, "bench0").answer.success) state.SkipWithError("login refused");
  }
}

void LoginThroughput(benchmark::State& state) {
  RunningService* service = Prepare(state);
  if (!service) return;
  auto client = service->Client();
  const std::string name = "bench" + std::to_string(state.thread_index() % CLIENTS);
  Connect(*client);
  for (auto _ : state) {
    if (!account::testing::LogIn(*client, name).answer.success) state.SkipWithError("login refused");
  }
  state.SetItemsProcessed(state.iterations());
}

void PlayerDataThroughput(benchmark::State& state) {
  RunningService* service = Prepare(state);
  if (!service) return;
  auto client = service->Client();
  const std::string url = account::testing::Url("playerdata?account=bench" + std::to_string(state.thread_index() % CLIENTS));
  Connect(*client);
  for (auto _ : state) {
    const auto result = client->Get(url.c_str());
    if (!result || result->status != 200) state.SkipWithError("profile refused");
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(LoginRoundTrip)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(LoginThroughput)->Arg(0)->Arg(1)->Arg(2)->Threads(CLIENTS)->MinTime(3.0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PlayerDataThroughput)->Arg(0)->Arg(1)->Threads(CLIENTS)->MinTime(3.0)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
