// The dedicated server as a program: two clients over UDP on 127.0.0.1 enter its lobby,
// start a match and reach the first turn; when one leaves, the match is over and the
// server takes a new lobby.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "net/packet_builder.h"
#include "net/session/enet_transport.h"
#include "net/session/game_client.h"
#include "tests/server/program.h"

namespace server {
namespace {

using Kind = foundation::Enums::PacketType;
using ClientState = foundation::Enums::ClientState;

// Writes down the kinds of the match's packets that reach a client.
struct SeenKinds : net::ClientMatch {
  std::set<Kind> kinds;
  void Receive(const net::Packet& packet) override { kinds.insert(packet.packetType); }
  bool Saw(Kind kind) const { return kinds.count(kind) > 0; }
};

struct Player {
  explicit Player(const std::string& name) : client(transport, name) { client.SetMatch(&seen); }
  net::EnetTransport transport;
  net::GameClient client;
  SeenKinds seen;
};

class DedicatedServer : public ::testing::Test {
 protected:
  const std::uint16_t port = static_cast<std::uint16_t>(20000 + getpid() % 30000);
  const std::string log = (std::filesystem::temp_directory_path() / ("zarkol-dedicated-" + std::to_string(getpid()) + ".log")).string();
  testing::Program server{ZARKOL_SERVER_BINARY, {"-port=" + std::to_string(port), "-timescale=8", "-name=Test"}, log};

  void TearDown() override {
    server.Terminate();
    EXPECT_EQ(server.Wait(20), 0) << "the server did not end cleanly on SIGTERM";
    std::filesystem::remove(log);
  }

  // Runs the players until `done` holds; false after the deadline.
  bool Until(const std::function<bool()>& done, std::vector<Player*> players, double seconds = 30,
             const std::function<void()>& meanwhile = {}) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      for (Player* player : players) player->client.Update();
      if (done()) return true;
      if (meanwhile) meanwhile();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  // Joins, retrying while the server is still starting.
  bool Enter(Player& player) {
    for (int attempt = 0; attempt < 20; ++attempt) {
      player.client.Join("127.0.0.1", port);
      if (Until([&] { return player.client.Connected() || player.client.Gone(); }, {&player}, 2) &&
          player.client.Connected()) {
        return true;
      }
    }
    return false;
  }

};

TEST_F(DedicatedServer, PlaysAMatchToTheFirstTurnAndTakesANewLobbyWhenItEnds) {
  Player ann("Ann");
  Player bob("Bob");
  ASSERT_TRUE(Enter(ann));
  ASSERT_TRUE(Until([&] { return ann.client.ConnectionId() == 1 && ann.client.Players().size() == 1; }, {&ann}));
  EXPECT_TRUE(ann.client.LobbyHost());
  ASSERT_TRUE(Enter(bob));
  ASSERT_TRUE(Until([&] { return ann.client.Players().size() == 2 && bob.client.ConnectionId() == 2; }, {&ann, &bob}));
  EXPECT_FALSE(bob.client.LobbyHost());

  for (Player* player : {&ann, &bob}) {
    player->client.SendToServer(net::PacketBuilder::PlayerReady(net::PrimitiveData(foundation::Enums::DataType::Bool, true)));
  }
  ASSERT_TRUE(Until([&] { return ann.client.Players().size() == 2 && ann.client.Players()[1].ready; }, {&ann, &bob}));
  ann.client.SendToServer(net::PacketBuilder::StartGame());
  ASSERT_TRUE(Until([&] { return ann.client.Started() && bob.client.Started(); }, {&ann, &bob}));

  // The battlefield is built on the server after the start: ask until it answers.
  ASSERT_TRUE(Until([&] { return ann.seen.Saw(Kind::MapData) && bob.seen.Saw(Kind::MapData); }, {&ann, &bob}, 30, [&] {
    static int frame = 0;
    if (++frame % 50 != 0) return;
    for (Player* player : {&ann, &bob}) {
      if (!player->seen.Saw(Kind::MapData)) player->client.SendToServer(net::PacketBuilder::RequestMapData());
    }
  }));
  ann.client.SetState(ClientState::GameReady);
  bob.client.SetState(ClientState::GameReady);
  ASSERT_TRUE(Until([&] { return bob.seen.Saw(Kind::TanksOnGround) && bob.seen.Saw(Kind::GameDataFull); }, {&ann, &bob},
                    60));
  EXPECT_TRUE(ann.seen.Saw(Kind::StartMap));

  // One player left of two: the match is over, and the server starts afresh.
  bob.client.Leave();
  ASSERT_TRUE(Until([&] { return ann.client.Gone(); }, {&ann}, 30));
  Player cid("Cid");
  ASSERT_TRUE(Enter(cid));
  ASSERT_TRUE(Until([&] { return cid.client.ConnectionId() == 1 && cid.client.LobbyHost(); }, {&cid}));
}

}  // namespace
}  // namespace server
