// A remote client's round as its match mirror builds it from the server's packets: the map
// asked for until it comes and applied once, the turns and their timer as the server
// reports them, the round's end, and packets that do not hold what they should.
#include "net/session/match_mirror.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "battlefield/controls/tank_controller.h"
#include "battlefield/tank/tank.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "foundation/game_info.h"
#include "match/cpu/cpu_controller.h"
#include "match/game_queue_client.h"
#include "match/match_records.h"
#include "net/packet_builder.h"
#include "net/records/game_queue_data.h"
#include "net/records/round_data.h"
#include "net/records/terrain_damage_data.h"
#include "net/serializer.h"
#include "net/session/in_process_transport.h"
#include "tests/match/match_fixture.h"

namespace net::testing {
namespace {

using foundation::GameInfo;
using GameState = foundation::Enums::GameState;
using ClientState = foundation::Enums::ClientState;
using DataType = foundation::Enums::DataType;
using Role = foundation::MatchSession::Role;
using Kind = foundation::Enums::PacketType;

// The connection number of this device's player among the three in the match.
constexpr int OWN = 1;

// Plays both sides in one process, one after the other: first a server's battlefield to obtain a
// real map, then, on a restarted engine, a remote client's battlefield. The server's packets are
// handed straight to the mirror, so the link below is never connected; the client is there because
// the mirror reports its stage through it.
class MirroredRound : public match::MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    // The players have to exist before the map is made, since the server sets up the round for
    // them.
    AddPlayers(3);
    map = ServerMap();
    // The same match on a remote client: computer players among them, this device's is 1.
    session.role = Role::RemoteClient;
    // ServerMap leaves the session in the server's role, so role and connection are set again
    // before the client's battlefield is built.
    session.connectionId = OWN;
    match::MatchScenes::BuildBattlefield(session, match::TurnControllers::Standard());
    mirrorQueue = engine::GameObject::FindObjectOfType<match::GameQueueClient>();
    ASSERT_NE(mirrorQueue, nullptr);
  }

  // The round the server sets up for these players, on a battlefield of its own which is
  // then cleared away.
  net::MapPreData ServerMap() {
    session.role = Role::Dedicated;
    match::MatchScenes::BuildBattlefield(session, match::TurnControllers::None());
    const auto* queue = engine::GameObject::FindObjectOfType<match::GameQueue>();
    // Without a queue or its data an empty map is returned, so a failed setup shows up in the
    // tests' checks and not as a null access here.
    net::MapPreData made = queue && queue->SerializedMapData() ? *queue->SerializedMapData() : net::MapPreData();
    // The restart removes the server's queue and tanks; otherwise later searches by type could
    // find those in place of the client's. The scenes are installed again because the engine
    // begins anew.
    engine::Engine::Shutdown();
    engine::Engine::Start(engine::EngineOptions::Simulated());
    match::MatchScenes::Install(session, match::TurnControllers::None());
    // Forgets what the server's battlefield sent, so that counts such as the number of map
    // requests start at zero.
    session.toServer.clear();
    session.sent.clear();
    return made;
  }

  void Give(const Packet& packet) { pilotMirror.Receive(packet); }

  // The limit is in simulated seconds. The condition is asked once more at the end, so one that
  // comes true on the very last tick still counts.
  static bool TickUntil(const std::function<bool()>& condition, double seconds = 30) {
    const double end = engine::Time::time + seconds;
    while (engine::Time::time < end && !condition()) engine::Engine::Tick();
    return condition();
  }

  // The map applied, the round started and the tanks down.
  void Land() {
    Give(PacketBuilder::MapData(map));
    Give(PacketBuilder::StartMap());
    // The tanks come down by simulation, and the queue changes to the player's turn by itself when
    // they have landed. Only then is the server's word of it given.
    ASSERT_TRUE(TickUntil([this] { return mirrorQueue->CurrentGameState() == GameState::PlayerTurn; }));
    Give(PacketBuilder::TanksOnTheGround());
  }

  // The tank's data is taken from its present state here, so the packet agrees with the mirror
  // except where a test changes it. A connection without a tank gets default data, which the
  // refused packets below make use of.
  GameQueueDataFull Turn(int connection, float timeLeft) {
    const battlefield::Tank* tank = mirrorQueue->GetTankByConnectionId(connection);
    return GameQueueDataFull(GameState::PlayerTurn, static_cast<std::uint8_t>(connection), 3, timeLeft,
                             tank ? tank->ToTankFullData() : TankFullData());
  }

  // The order of these members matters: the transport is built on the network, the client on the
  // transport and the mirror on the client.
  std::shared_ptr<InProcessNetwork> network = std::make_shared<InProcessNetwork>();
  InProcessTransport transport{network};
  GameClient client{transport, "P1"};
  MatchMirror pilotMirror{client};
  net::MapPreData map;
  match::GameQueueClient* mirrorQueue = nullptr;
};

TEST_F(MirroredRound, TheMapIsAskedForEverySecondUntilItComesAndAnotherCopyChangesNothing) {
  // Requests go out at 0, 1, 2 and 3 seconds. Stopping halfway to the next one keeps the count of
  // four clear of rounding at the edge.
  engine::Engine::TickFor(3.5);
  EXPECT_EQ(session.SentOfKind(Kind::RequestMapData), 4) << "one at once, then one a second: the answers were lost";
  EXPECT_EQ(client.State(), ClientState::Lobby);

  Give(PacketBuilder::MapData(map));
  ASSERT_TRUE(mirrorQueue->receivedMapData);
  EXPECT_EQ(client.State(), ClientState::GameReady);
  ASSERT_EQ(mirrorQueue->TankCount(), 3);
  std::vector<engine::Vector3> spawned;
  for (int i = 0; i < 3; ++i) spawned.push_back(mirrorQueue->TankAt(i)->transform().Position());

  // The second copy has another wind and two spawn points exchanged. An identical copy would prove
  // nothing, as applying it twice could look the same as ignoring it.
  net::MapPreData other = map;
  other.wind = {9, 0, 9};
  std::swap(other.spawnArr[0], other.spawnArr[3]);
  engine::LogCapture log;
  Give(PacketBuilder::MapData(other));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Ignored another copy"));
  EXPECT_EQ(mirrorQueue->TankCount(), 3);
  // Counted in the engine as well as in the queue, to catch tanks that were created again without
  // being listed.
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<battlefield::Tank>().size(), 3u);
  EXPECT_EQ(mirrorQueue->Wind(), net::Serializer::DeserializedVector3(map.wind));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(mirrorQueue->TankAt(i)->transform().Position(), spawned[i]);

  engine::Engine::TickFor(2);
  EXPECT_EQ(session.SentOfKind(Kind::RequestMapData), 4) << "no more requests once the map is in";
  // The players are computers on the server; here every tank has the human controls, which
  // act only for this device's own tank, and no CPU opponent.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(mirrorQueue->TankAt(i)->GetComponent<match::CPUController>(), nullptr);
    EXPECT_NE(mirrorQueue->TankAt(i)->GetComponent<battlefield::TankController>(), nullptr);
  }
}

TEST_F(MirroredRound, TheTurnTimerCountsFromTheTimeTheServerReported) {
  Land();
  // The full turn has to be longer than the 12 seconds reported, or a timer that ignored the
  // packet could pass unnoticed.
  ASSERT_GT(mirrorQueue->MaxTime(), 20);
  Give(PacketBuilder::GameDataFull(Turn(2, 12)));
  battlefield::Tank* current = mirrorQueue->CurrentTank();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->controllingPlayer->ConnectionId(), 2);
  EXPECT_NEAR(mirrorQueue->TimeLeft(), 12, 0.05);
  engine::Engine::TickFor(2);
  EXPECT_NEAR(mirrorQueue->TimeLeft(), 10, 0.05);

  // The short form of the packet, for the same player, also sets the clock: 10 seconds were left
  // here and the server says 3. The turn itself goes on.
  Give(PacketBuilder::GameData(GameQueueData(GameState::PlayerTurn, 2, 3)));
  EXPECT_NEAR(mirrorQueue->TimeLeft(), 3, 0.05);
  EXPECT_FALSE(current->turnOver);
  engine::Engine::TickFor(3.2);
  EXPECT_TRUE(current->turnOver) << "its time ran out here too";
}

TEST_F(MirroredRound, TheOwnTankStartsItsTurnWhereTheServerHasIt) {
  Land();
  battlefield::Tank* own = mirrorQueue->GetTankByConnectionId(OWN);
  ASSERT_NE(own, nullptr);
  const engine::Vector3 server = own->transform().Position();
  // Pushed apart here between its turns, as a blast or a righting on one side only does.
  own->PlaceAt(server + engine::Vector3{6, 0, 0}, own->transform().Rotation());
  // Turn copies the position the tank has been pushed to, so the server's own position has to be
  // written over it.
  GameQueueDataFull turn = Turn(OWN, 20);
  turn.tank.pos = net::Serializer::SerializedVector3(server);
  Give(PacketBuilder::GameDataFull(turn));
  EXPECT_LT(engine::Vector3::Distance(own->transform().Position(), server), 0.01f);

  // A small difference is the driving's own: it stays.
  own->PlaceAt(server + engine::Vector3{0.2f, 0, 0}, own->transform().Rotation());
  // The same packet again, with the tank now 0.2 off where it was 6 before. Putting it back for so
  // little would make the player's tank jump at the start of a turn.
  Give(PacketBuilder::GameDataFull(turn));
  EXPECT_NEAR(own->transform().Position().x, server.x + 0.2f, 0.01f);
}

TEST_F(MirroredRound, TheServersRoundGoesOnThoughATankItLostWhileFallingNeverLandsHere) {
  Give(PacketBuilder::MapData(map));
  Give(PacketBuilder::StartMap());
  // One tick sets the fall going, so that the packets that follow arrive in the middle of it.
  engine::Engine::Tick();
  // The server's first turn, while everything here still hangs under its parachute.
  Give(PacketBuilder::GameDataFull(Turn(2, 25)));
  Give(PacketBuilder::TanksOnTheGround());
  Give(PacketBuilder::DeadTank(PrimitiveData(DataType::Int, std::int32_t{0})));
  engine::LogCapture log;
  // Long enough for the others to land.
  engine::Engine::TickFor(15);
  ASSERT_NE(mirrorQueue->CurrentTank(), nullptr);
  EXPECT_EQ(mirrorQueue->CurrentTank()->controllingPlayer->ConnectionId(), 2);
  EXPECT_NEAR(mirrorQueue->TimeLeft(), 10, 0.1) << "the server's time, not a turn begun here on landing";
  // Waits out the queue's own limit for landing too, which must not end a round that the server is
  // still running.
  engine::Engine::TickFor(match::GameQueue::LANDING_TIMEOUT_SECONDS);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Round abandoned"));
  EXPECT_TRUE(mirrorQueue->OnGoingGame());
}

TEST_F(MirroredRound, ARoundWithoutAWinnerLeavesNoTankNamedAndNoneAlive) {
  // With a single round this is also the last, which is why the client ends in its End state and
  // the mirror reports that it is over.
  GameInfo::maxRounds = 1;
  Land();
  Give(PacketBuilder::GameDataFull(Turn(OWN, 20)));
  // The round's record is made while the player holds 1234, and the money is then set back to 0.
  // Finding 1234 later shows that it came out of the packet.
  GameInfo::players[0]->SetMoney(1234);
  RoundData round = match::MatchRecords::ToRoundData(GameInfo::rounds - 1);
  GameInfo::players[0]->SetMoney(0);
  round.winner = -1;

  engine::LogCapture log;
  Give(PacketBuilder::EndRound(round));
  EXPECT_EQ(mirrorQueue->CurrentGameState(), GameState::EndGame);
  EXPECT_EQ(mirrorQueue->CurrentTank(), nullptr);
  // All three tanks were alive until the packet came, so the mirror has to bring the count down
  // itself when no winner is named.
  EXPECT_EQ(mirrorQueue->TanksAlive(), 0);
  EXPECT_FALSE(mirrorQueue->OnGoingGame());
  EXPECT_EQ(GameInfo::players[0]->Money(), 1234) << "the server's figures";
  EXPECT_EQ(GameInfo::GetRound().winner, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Ending round 1... Max Rounds 1"));
  EXPECT_EQ(client.State(), ClientState::End);
  EXPECT_TRUE(pilotMirror.Over());

  // A copy arriving late is the same round's, not another.
  round.winner = 2;
  Give(PacketBuilder::EndRound(round));
  EXPECT_EQ(mirrorQueue->CurrentTank(), nullptr);
  EXPECT_EQ(mirrorQueue->TanksAlive(), 0);
}

TEST_F(MirroredRound, PacketsThatDoNotHoldWhatTheirKindNeedsAreLoggedAndChangeNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  net::MapPreData noLandscape = map;
  noLandscape.map = 200;
  Give(PacketBuilder::MapData(noLandscape));
  // The map still counts as not received, so the proper one given by Land right after is accepted.
  EXPECT_FALSE(mirrorQueue->receivedMapData);
  EXPECT_EQ(mirrorQueue->TankCount(), 0);
  Land();
  // Gives every packet below the same starting point: connection 2 has the turn with 20 seconds
  // left.
  Give(PacketBuilder::GameDataFull(Turn(2, 20)));
  battlefield::Tank* current = mirrorQueue->CurrentTank();
  // Takes any number of values under the type meant for a position and a rotation, so a pose can
  // be built with five numbers where six belong.
  const auto Pose = [](std::vector<float> values, std::uint8_t connection) {
    return PrimitiveDataWithConnectionId(PrimitiveData(DataType::Vector3x2, std::move(values)), connection);
  };
  // Each packet has one thing wrong: a payload of another type, a connection without a tank, a
  // state outside the enum, a value that is not a number, too few values, or a size out of all
  // proportion. They are built after landing because Turn looks up tanks.
  const std::vector<Packet> hostile = {
      Packet(Kind::GameDataFull, std::make_shared<PrimitiveData>(DataType::Int, std::int32_t{2})),
      PacketBuilder::GameDataFull(Turn(9, 20)),
      PacketBuilder::GameDataFull(GameQueueDataFull(static_cast<GameState>(77), 3, 3, 20, TankFullData())),
      PacketBuilder::GameData(GameQueueData(GameState::PlayerTurn, 2, nan)),
      PacketBuilder::TankPositionAndRotation(Pose({1, 2, 3, 4, 5}, 2)),
      PacketBuilder::TankPositionAndRotation(Pose({1, 2, nan, 0, 0, 0}, 2)),
      PacketBuilder::TankPositionAndRotation(Pose({1, 2, 3, 0, 0, 0}, 77)),
      PacketBuilder::SendChangePower(PrimitiveData(DataType::String, std::string("full"))),
      PacketBuilder::DeadTank(PrimitiveData(DataType::Int, std::int32_t{99})),
      PacketBuilder::TerrainDamage(TerrainDamageData({100, 50, 100}, 1e9f)),
      Packet(Kind::EndRound, std::make_shared<PrimitiveData>(DataType::Bool, true)),
  };
  for (const Packet& packet : hostile) {
    // All packets share the checks below, so a failure message needs the kind to tell which one it
    // was.
    SCOPED_TRACE(static_cast<int>(packet.packetType));
    const engine::Vector3 where = current->transform().Position();
    const float left = mirrorQueue->TimeLeft();
    // A new capture for each packet, so that one packet's log line cannot stand for another's.
    engine::LogCapture log;
    Give(packet);
    EXPECT_FALSE(log.Lines().empty()) << "refused without a word";
    EXPECT_EQ(mirrorQueue->CurrentTank(), current);
    EXPECT_EQ(mirrorQueue->CurrentGameState(), GameState::PlayerTurn);
    EXPECT_EQ(mirrorQueue->TanksAlive(), 3);
    EXPECT_NEAR(mirrorQueue->TimeLeft(), left, 1e-3);
    // Looked at before the tick: a pose accepted from the server would wait here and move the tank
    // on a later frame. The distance after the tick is the second check, with a little room for
    // the tank settling.
    EXPECT_FALSE(current->serverTankData && current->serverTankData->updatePosAndRot);
    engine::Engine::Tick();
    EXPECT_LT(engine::Vector3::Distance(current->transform().Position(), where), 0.05f);
  }
  // Checked at the end for the whole list, since a death or an explosion could strike tanks other
  // than the current one.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(mirrorQueue->TankAt(i)->Dead());
}

}  // namespace
}  // namespace net::testing
