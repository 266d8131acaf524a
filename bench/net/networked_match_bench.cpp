// An eight-player networked match over UDP on 127.0.0.1 at real speed. The dedicated
// server's objects run in this process, built as zarkol-server builds them, so that each of
// its frames can be timed on its own (without the wait for the frame's slot) and its ENet
// host's counters read; eight autopilot programs join it as players' devices would. One
// match is played up to the end of its third turn, and three benchmarks report on it:
//
// BM_BytesPerClientDuringTurns  the three turns' length as its time. "wire_Bps_per_client":
//   what the server's host sent and received over them (ENet's datagrams with 28 bytes of
//   UDP and IPv4 header each, acknowledgements and pings included) per client and second;
//   the game wants at most 3 KB/s. "padded_Bps_per_client": what the same messages would
//   cost uncompressed, each padded message in a datagram of its own with ENet's datagram
//   and command headers, acknowledgements left out.
// BM_ServerFrameDuringTurns  the server's frame (Engine::Tick and GameServer::Update) over
//   the three turns: the mean as its time, the 99th percentile as "p99_frame_ms", the
//   slowest as "worst_frame_ms"; the game wants at most 1 ms. "rss_mb" and "hwm_mb": this
//   process's resident memory at the end of the turns and at its peak (the server's
//   objects, the battlefield and the benchmark library); the game wants at most 64 MB.
// BM_StartToFirstTurn  seconds from the lobby host's start to the first turn's state sent
//   to every client (the battlefield made, sent, built on every device, the tanks landed);
//   over loopback it arrives within a fraction of a millisecond.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "foundation/my_engine.h"
#include "foundation/scenes.h"
#include "match/match_scenes.h"
#include "net/session/enet_transport.h"
#include "net/session/game_server.h"
#include "net/session/sequencer_match.h"
#include "tests/server/program.h"

namespace {

using Clock = std::chrono::steady_clock;
using Kind = foundation::Enums::PacketType;
using Constants = foundation::NetworkConstants;

constexpr int CLIENTS = 8;
constexpr int MEASURED_TURNS = 3;
constexpr int FRAME_RATE = 60;
constexpr double UDP_IP_HEADER = 28;
// ENet's datagram header with its sent time, and the header of one sent command.
constexpr double ENET_DATAGRAM_HEADER = 4;
constexpr double ENET_COMMAND_HEADER = 6;
constexpr double DEADLINE_SECONDS = 240;

double Seconds(Clock::duration span) { return std::chrono::duration<double>(span).count(); }

// The server's transport as the match uses it, with a tally of the messages it carries and
// of the turns it announces to each client.
class CountingTransport final : public net::Transport {
 public:
  explicit CountingTransport(net::Transport& inner) : inner(inner) {}

  bool Listen(std::uint16_t port, int firstConnection) override { return inner.Listen(port, firstConnection); }
  std::optional<int> Connect(const std::string& address, std::uint16_t port) override {
    return inner.Connect(address, port);
  }
  bool Send(int connection, std::uint8_t channel, std::span<const std::uint8_t> message) override {
    if (!inner.Send(connection, channel, message)) return false;
    ++messages;
    messageBytes += message.size();
    // One turn state goes to every client as a turn begins.
    if (!message.empty() && message[0] == static_cast<std::uint8_t>(Kind::GameDataFull)) ++turnsAnnounced[connection];
    return true;
  }
  std::optional<net::TransportEvent> Poll() override {
    std::optional<net::TransportEvent> event = inner.Poll();
    if (event && event->type == net::TransportEvent::Type::Data) {
      ++messages;
      messageBytes += event->data.size();
    }
    return event;
  }
  void Disconnect(int connection) override { inner.Disconnect(connection); }
  void Close() override { inner.Close(); }

  // The fewest turns any client has been told of.
  int TurnsOnEveryClient() const {
    if (static_cast<int>(turnsAnnounced.size()) < CLIENTS) return 0;
    int fewest = turnsAnnounced.begin()->second;
    for (const auto& [connection, turns] : turnsAnnounced) fewest = std::min(fewest, turns);
    return fewest;
  }

  std::uint64_t messages = 0;
  std::uint64_t messageBytes = 0;

 private:
  net::Transport& inner;
  std::map<int, int> turnsAnnounced;
};

// A line of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double StatusMegabytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(key + ":", 0) == 0) return std::strtod(line.c_str() + key.size() + 1, nullptr) / 1024.0;
  }
  return 0;
}

struct Figures {
  double wireBytesPerClientSecond = 0;
  double paddedBytesPerClientSecond = 0;
  double datagramsPerClientSecond = 0;
  double meanFrameMs = 0;
  double worstFrameMs = 0;
  double slowFrameMs = 0;  // the 99th percentile
  int frames = 0;
  double rssMb = 0;
  double hwmMb = 0;
  double startToFirstTurnSeconds = 0;
  double measuredSeconds = 0;
  int players = 0;
};

struct Traffic {
  explicit Traffic(const net::EnetTransport& enet, const CountingTransport& counted)
      : sent(enet.Sent()), received(enet.Received()), messages(counted.messages), messageBytes(counted.messageBytes) {}
  double Datagrams() const { return static_cast<double>(sent.datagrams + received.datagrams); }
  double Bytes() const { return static_cast<double>(sent.bytes + received.bytes); }
  net::EnetTransport::Traffic sent, received;
  std::uint64_t messages, messageBytes;
};

Figures PlayMatch() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zarkol-match-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The server's lines go to a file, as a dedicated server's console is piped into one.
  std::ofstream serverLog(folder / "server.log");
  const engine::Log::Sink console = engine::Log::SetSink([&serverLog](engine::LogLevel, std::string_view line) { serverLog << line << '\n'; });
  // One link more than the lobby holds, as zarkol-server has it.
  net::TransportSettings settings;
  settings.maxConnections = Constants::MAX_CONNECTIONS + 1;
  net::EnetTransport enet(settings);
  CountingTransport transport(enet);
  engine::SystemClock clock;
  net::GameServer server(foundation::MatchSession::Role::Dedicated, transport, clock);
  net::SequencerMatch sequencer(true);
  server.SetMatch(&sequencer);
  foundation::MyEngine::SetPresenting(false);
  engine::EngineOptions options;
  options.headless = true;
  // A clock of its own stops the engine from waiting for the frame's slot: the loop below
  // waits, outside the timed part.
  options.clock = std::make_shared<engine::SystemClock>();
  engine::Engine::Start(options);
  engine::Time::targetFrameRate = FRAME_RATE;
  match::MatchScenes::Install(server);
  foundation::Scenes::Register();
  engine::SceneManager::LoadScene(foundation::Scenes::MAIN_MENU);
  if (!server.Start(0)) std::abort();

  std::vector<std::unique_ptr<server::testing::Program>> players;
  for (int player = 1; player <= CLIENTS; ++player) {
    const std::string name = "Bot" + std::to_string(player);
    players.push_back(std::make_unique<server::testing::Program>(
        ZARKOL_GAME_BINARY,
        std::vector<std::string>{"--headless", "--autopilot", "--join=127.0.0.1:" + std::to_string(enet.Port()),
                                 "--name=" + name, "--time-scale=1", "--seed=" + std::to_string(player)},
        (folder / (name + ".log")).string()));
  }

  Figures figures;
  std::optional<Clock::time_point> started, firstTurn;
  std::optional<Traffic> atFirstTurn;
  std::vector<double> frameMs;
  const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                        std::chrono::duration<double>(DEADLINE_SECONDS));
  Clock::time_point slot = Clock::now();
  while (Clock::now() < deadline && transport.TurnsOnEveryClient() <= MEASURED_TURNS) {
    const Clock::time_point begin = Clock::now();
    engine::Engine::Tick();
    server.Update();
    const Clock::time_point end = Clock::now();
    if (!started && server.State() == net::GameServer::ServerState::Closed) {
      started = end;
      figures.players = server.ConnectedCount();
    }
    if (!firstTurn && transport.TurnsOnEveryClient() >= 1) {
      firstTurn = end;
      atFirstTurn.emplace(enet, transport);
    } else if (firstTurn) {
      frameMs.push_back(Seconds(end - begin) * 1000);
    }
    slot += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / FRAME_RATE));
    std::this_thread::sleep_until(std::max(slot, Clock::now()));
  }
  if (!atFirstTurn || transport.TurnsOnEveryClient() <= MEASURED_TURNS) {
    std::fprintf(stderr, "The match did not get through its turns in time; the logs are in %s\n", folder.c_str());
    std::abort();
  }
  const Traffic atEnd(enet, transport);
  const double seconds = Seconds(Clock::now() - *firstTurn);
  const double perClientSecond = 1.0 / (CLIENTS * seconds);
  const double datagrams = atEnd.Datagrams() - atFirstTurn->Datagrams();
  const double messages = static_cast<double>(atEnd.messages - atFirstTurn->messages);
  figures.wireBytesPerClientSecond = (atEnd.Bytes() - atFirstTurn->Bytes() + datagrams * UDP_IP_HEADER) * perClientSecond;
  figures.datagramsPerClientSecond = datagrams * perClientSecond;
  figures.paddedBytesPerClientSecond =
      (static_cast<double>(atEnd.messageBytes - atFirstTurn->messageBytes) +
       messages * (UDP_IP_HEADER + ENET_DATAGRAM_HEADER + ENET_COMMAND_HEADER)) *
      perClientSecond;
  std::sort(frameMs.begin(), frameMs.end());
  figures.frames = static_cast<int>(frameMs.size());
  if (!frameMs.empty()) {
    figures.meanFrameMs = std::accumulate(frameMs.begin(), frameMs.end(), 0.0) / static_cast<double>(frameMs.size());
    figures.slowFrameMs = frameMs[frameMs.size() * 99 / 100];
    figures.worstFrameMs = frameMs.back();
  }
  figures.rssMb = StatusMegabytes("VmRSS");
  figures.hwmMb = StatusMegabytes("VmHWM");
  figures.startToFirstTurnSeconds = Seconds(*firstTurn - *started);
  figures.measuredSeconds = seconds;

  players.clear();
  server.Stop();
  engine::Engine::Shutdown();
  engine::Log::SetSink(console);
  std::filesystem::remove_all(folder);
  return figures;
}

const Figures& Match() {
  static const Figures figures = PlayMatch();
  return figures;
}

void BM_BytesPerClientDuringTurns(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(Match().measuredSeconds);
  state.counters["wire_Bps_per_client"] = Match().wireBytesPerClientSecond;
  state.counters["padded_Bps_per_client"] = Match().paddedBytesPerClientSecond;
  state.counters["datagrams_per_client_s"] = Match().datagramsPerClientSecond;
  state.counters["players"] = Match().players;
}
BENCHMARK(BM_BytesPerClientDuringTurns)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_ServerFrameDuringTurns(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(Match().meanFrameMs / 1000);
  state.counters["p99_frame_ms"] = Match().slowFrameMs;
  state.counters["worst_frame_ms"] = Match().worstFrameMs;
  state.counters["frames"] = Match().frames;
  state.counters["rss_mb"] = Match().rssMb;
  state.counters["hwm_mb"] = Match().hwmMb;
}
BENCHMARK(BM_ServerFrameDuringTurns)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartToFirstTurn(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(Match().startToFirstTurnSeconds);
}
BENCHMARK(BM_StartToFirstTurn)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
