// An eight-player networked match over UDP on 127.0.0.1 at real speed. The dedicated
// server's objects run in this process, built as zarkol-server builds them, so that each of
// its frames can be timed on its own (without the wait for the frame's slot) and its ENet
// host's counters read. Seven autopilot programs join it as players' devices would; the
// eighth player is this benchmark's own, on a link of its own, and plays its turn as a
// person does: it drives and aims all along, its device reporting the tank every frame,
// then fires. The match is played until that turn and three turns in all are over, and
// three benchmarks report on it:
//
// BM_BytesPerClientDuringTurns  the driving's length as its time. "wire_Bps_per_client":
//   what the server's host sent and received while the benchmark's player drove (ENet's
//   datagrams with 28 bytes of UDP and IPv4 header each, acknowledgements and pings
//   included) per client and second; the game wants at most 3 KB/s. "padded_Bps_per_client":
//   what the same messages would cost uncompressed, each padded message in a datagram of its
//   own with ENet's datagram and command headers, acknowledgements left out. The "turn_"
//   figures: the same over that whole turn, the shot's flight and the pause after it
//   included; "three_turns_wire_Bps_per_client" over the match's first three turns.
// BM_ServerFrameDuringTurns  the server's frame (Engine::Tick and GameServer::Update) from the
//   first turn on: the mean as its time, the 99th percentile as "p99_frame_ms", the slowest
//   as "worst_frame_ms"; the game wants at most 1 ms. "rss_mb" and "hwm_mb": this process's
//   resident memory at the end and at its peak (the server's objects, the battlefield, the
//   benchmark's player and the benchmark library); the game wants at most 64 MB.
// BM_StartToFirstTurn  seconds from the lobby host's start to the first turn's state sent
//   to every client (the battlefield made, sent, built on every device, the tanks landed);
//   over loopback it arrives within a fraction of a millisecond.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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
#include "net/packet_builder.h"
#include "net/records/game_queue_data.h"
#include "net/session/enet_transport.h"
#include "net/session/game_client.h"
#include "net/session/game_server.h"
#include "net/session/sequencer_match.h"
#include "tests/server/program.h"

namespace {

using Clock = std::chrono::steady_clock;
using Kind = foundation::Enums::PacketType;
using DataType = foundation::Enums::DataType;
using Constants = foundation::NetworkConstants;

constexpr int CLIENTS = 8;
constexpr int AUTOPILOTS = CLIENTS - 1;
constexpr int MEASURED_TURNS = 3;
constexpr int FRAME_RATE = 60;
constexpr double UDP_IP_HEADER = 28;
// ENet's datagram header with its sent time, and the header of one sent command.
constexpr double ENET_DATAGRAM_HEADER = 4;
constexpr double ENET_COMMAND_HEADER = 6;
constexpr double DEADLINE_SECONDS = 240;
// How the benchmark's player plays its turn: driving at a basic tank's speed while it
// swings the turret and the cannon, then a shot.
constexpr double DRIVE_SECONDS = 8;
constexpr float DRIVE_SPEED = 2;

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

// The benchmark's own player. Off its turn it does what every device does: it declares
// ready, asks for the battlefield, reports it built and reports each shot done.
class DrivingPlayer final : public net::ClientMatch {
 public:
  explicit DrivingPlayer(std::uint16_t port) : client(transport, "Driver") {
    client.SetMatch(this);
    if (!client.Join("127.0.0.1", port).empty()) std::abort();
  }

  // Once per frame of the server.
  void Frame(Clock::time_point now) {
    client.Update();
    if (!readySent && client.ConnectionId() >= 0 && !client.Players().empty()) {
      readySent = true;
      client.SendToServer(net::PacketBuilder::PlayerReady(net::PrimitiveData(DataType::Bool, true)));
    }
    if (mapWanted && now >= mapAskedAt + std::chrono::seconds(1)) {
      mapAskedAt = now;
      client.SendToServer(net::PacketBuilder::RequestMapData());
    }
    if (!driving) return;
    const double driven = Seconds(now - *turnBegan);
    if (driven >= DRIVE_SECONDS) {
      driving = false;
      fired = now;
      client.SendToServer(net::PacketBuilder::SendChangePower(net::PrimitiveData(DataType::Float, 60.0f)));
      client.SendToServer(net::PacketBuilder::ClientRequestFire());
      return;
    }
    net::ClientInputData input = pose;
    input.mV = 1;
    input.aimH = input.aimV = 1;
    input.pos[0] += DRIVE_SPEED * static_cast<float>(driven);
    input.head = static_cast<float>(std::fmod(pose.head + 20 * driven, 360.0));
    input.cannon = static_cast<float>(10 + 10 * std::sin(driven));
    input.velocity = DRIVE_SPEED;
    input.gas = std::max(0.0f, pose.gas - static_cast<float>(driven));
    client.SendToServer(net::PacketBuilder::ClientInputData(input));
  }

  void MatchStarted() override { mapWanted = true; }
  void Receive(const net::Packet& packet) override {
    switch (packet.packetType) {
      case Kind::MapData:
        if (!mapWanted) return;
        mapWanted = false;
        client.SetState(net::GameClient::ClientState::GameReady);
        return;
      case Kind::GameDataFull:
        if (const auto* turn = packet.MessageAs<net::GameQueueDataFull>()) Turn(*turn);
        return;
      case Kind::TankFire: client.SendToServer(net::PacketBuilder::ProjectileDone()); return;
      default: return;
    }
  }

  // The player's turn: its state, the shot that ends the driving, the next turn's state.
  std::optional<Clock::time_point> turnBegan, fired, turnEnded;

 private:
  void Turn(const net::GameQueueDataFull& turn) {
    if (turnBegan && !turnEnded) turnEnded = Clock::now();
    if (turnBegan || turn.connectionId != client.ConnectionId() ||
        turn.gameState != foundation::Enums::GameState::PlayerTurn) {
      return;
    }
    turnBegan = Clock::now();
    driving = true;
    pose.connectionId = static_cast<std::uint8_t>(client.ConnectionId());
    pose.pos = turn.tank.pos;
    pose.euler = turn.tank.euler;
    pose.head = turn.tank.head;
    pose.gas = turn.tank.gas;
  }

  net::EnetTransport transport;
  net::GameClient client;
  bool readySent = false;
  bool mapWanted = false;
  Clock::time_point mapAskedAt;
  bool driving = false;
  net::ClientInputData pose;
};

// A line of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double StatusMegabytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(key + ":", 0) == 0) return std::strtod(line.c_str() + key.size() + 1, nullptr) / 1024.0;
  }
  return 0;
}

// What the server's host has carried so far.
struct Traffic {
  Traffic(const net::EnetTransport& enet, const CountingTransport& counted)
      : sent(enet.Sent()), received(enet.Received()), messages(counted.messages), messageBytes(counted.messageBytes) {}
  double Datagrams() const { return static_cast<double>(sent.datagrams + received.datagrams); }
  double Bytes() const { return static_cast<double>(sent.bytes + received.bytes); }
  net::EnetTransport::Traffic sent, received;
  std::uint64_t messages, messageBytes;
};

struct Span {
  Clock::time_point at;
  Traffic traffic;
};

struct Rates {
  double wire = 0;
  double padded = 0;
  double datagrams = 0;
  double seconds = 0;
};

// Per client and second between two moments.
Rates Between(const Span& from, const Span& to) {
  Rates rates;
  rates.seconds = Seconds(to.at - from.at);
  const double share = 1.0 / (CLIENTS * rates.seconds);
  const double datagrams = to.traffic.Datagrams() - from.traffic.Datagrams();
  const double messages = static_cast<double>(to.traffic.messages - from.traffic.messages);
  rates.wire = (to.traffic.Bytes() - from.traffic.Bytes() + datagrams * UDP_IP_HEADER) * share;
  rates.datagrams = datagrams * share;
  rates.padded = (static_cast<double>(to.traffic.messageBytes - from.traffic.messageBytes) +
                  messages * (UDP_IP_HEADER + ENET_DATAGRAM_HEADER + ENET_COMMAND_HEADER)) *
                 share;
  return rates;
}

struct Figures {
  Rates driving;
  Rates drivenTurn;
  Rates threeTurns;
  double meanFrameMs = 0;
  double slowFrameMs = 0;  // the 99th percentile
  double worstFrameMs = 0;
  int frames = 0;
  double rssMb = 0;
  double hwmMb = 0;
  double startToFirstTurnSeconds = 0;
  int players = 0;
};

Figures PlayMatch() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zarkol-match-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The server's lines go to a file, as a dedicated server's console is piped into one.
  std::ofstream serverLog(folder / "server.log");
  const engine::Log::Sink console =
      engine::Log::SetSink([&serverLog](engine::LogLevel, std::string_view line) { serverLog << line << '\n'; });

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

  std::vector<std::unique_ptr<server::testing::Program>> autopilots;
  for (int player = 1; player <= AUTOPILOTS; ++player) {
    const std::string name = "Bot" + std::to_string(player);
    autopilots.push_back(std::make_unique<server::testing::Program>(
        ZARKOL_GAME_BINARY,
        std::vector<std::string>{"--headless", "--autopilot", "--join=127.0.0.1:" + std::to_string(enet.Port()),
                                 "--name=" + name, "--time-scale=1", "--seed=" + std::to_string(player)},
        (folder / (name + ".log")).string()));
  }
  std::unique_ptr<DrivingPlayer> driver;

  Figures figures;
  std::optional<Clock::time_point> started;
  std::optional<Span> firstTurn, drivenTurn, drivenTurnFired, drivenTurnOver, thirdTurnOver;
  std::vector<double> frameMs;
  const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                        std::chrono::duration<double>(DEADLINE_SECONDS));
  const auto frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / FRAME_RATE));
  for (Clock::time_point slot = Clock::now(); Clock::now() < deadline && !(drivenTurnOver && thirdTurnOver);
       slot += frameTime) {
    const Clock::time_point begin = Clock::now();
    engine::Engine::Tick();
    server.Update();
    const Clock::time_point end = Clock::now();
    if (firstTurn) frameMs.push_back(Seconds(end - begin) * 1000);

    // The benchmark's player joins last, so that it is the last in the lobby's order.
    if (!driver && static_cast<int>(server.Connections().size()) >= AUTOPILOTS) {
      driver = std::make_unique<DrivingPlayer>(enet.Port());
    }
    if (driver) driver->Frame(end);
    if (!started && server.State() == net::GameServer::ServerState::Closed) {
      started = end;
      figures.players = server.ConnectedCount();
    }
    const int turns = transport.TurnsOnEveryClient();
    if (!firstTurn && turns >= 1) firstTurn = Span{end, Traffic(enet, transport)};
    if (!thirdTurnOver && turns > MEASURED_TURNS) thirdTurnOver = Span{end, Traffic(enet, transport)};
    if (driver && driver->turnBegan && !drivenTurn) drivenTurn = Span{end, Traffic(enet, transport)};
    if (driver && driver->fired && !drivenTurnFired) drivenTurnFired = Span{end, Traffic(enet, transport)};
    if (driver && driver->turnEnded && !drivenTurnOver) drivenTurnOver = Span{end, Traffic(enet, transport)};
    std::this_thread::sleep_until(std::max(slot + frameTime, Clock::now()));
  }
  if (!drivenTurnOver || !thirdTurnOver) {
    std::fprintf(stderr, "The match did not get through its turns in time; the logs are in %s\n", folder.c_str());
    std::abort();
  }
  figures.driving = Between(*drivenTurn, *drivenTurnFired);
  figures.drivenTurn = Between(*drivenTurn, *drivenTurnOver);
  figures.threeTurns = Between(*firstTurn, *thirdTurnOver);
  std::sort(frameMs.begin(), frameMs.end());
  figures.frames = static_cast<int>(frameMs.size());
  figures.meanFrameMs = std::accumulate(frameMs.begin(), frameMs.end(), 0.0) / static_cast<double>(frameMs.size());
  figures.slowFrameMs = frameMs[frameMs.size() * 99 / 100];
  figures.worstFrameMs = frameMs.back();
  figures.rssMb = StatusMegabytes("VmRSS");
  figures.hwmMb = StatusMegabytes("VmHWM");
  figures.startToFirstTurnSeconds = Seconds(firstTurn->at - *started);

  autopilots.clear();
  driver.reset();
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
  for (auto _ : state) state.SetIterationTime(Match().driving.seconds);
  state.counters["wire_Bps_per_client"] = Match().driving.wire;
  state.counters["padded_Bps_per_client"] = Match().driving.padded;
  state.counters["datagrams_per_client_s"] = Match().driving.datagrams;
  state.counters["turn_wire_Bps_per_client"] = Match().drivenTurn.wire;
  state.counters["turn_padded_Bps_per_client"] = Match().drivenTurn.padded;
  state.counters["three_turns_wire_Bps_per_client"] = Match().threeTurns.wire;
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
