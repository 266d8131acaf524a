/*
 * Plays whole rounds through the sequencer in simulated time, ticking the engine until the state
 * under test is reached. A round is prepared while its GameQueue object is inactive and begins
 * with the activation, so tanks or a failed setup can be checked before the first tick. From there
 * the tests push the round along by ending turns, creating and destroying shells, dealing damage
 * or handing in network input. They then read the result from the queue, from the static GameInfo
 * and from the fake session, which records what was sent and saved. The last test needs no engine
 * and checks the rule for starting a local match.
 */
#include "match/game_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "battlefield/items/item.h"
#include "battlefield/projectiles/projectile.h"
#include "battlefield/tank/tank.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/rigid_body.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "foundation/game_info.h"
#include "foundation/scenes.h"
#include "match_fixture.h"
#include "net/packet.h"
#include "net/serializer.h"

namespace match {
namespace {

using battlefield::Tank;
using foundation::GameInfo;
using Role = foundation::MatchSession::Role;
using GameState = GameQueue::GameState;
using OrderType = foundation::GameRules::OrderType;

// GameInfo is static and the session belongs to the fixture, so players, rules and role set there
// before SetUpRound are what the new round sees. Tests that want a special rule or role therefore
// set it first.
class Sequencer : public MatchFixture {
 protected:
  // The sequencer on one prepared landscape, set up as the battlefield scene does it, with
  // `players` more players.
  GameQueue& SetUpRound(int players, std::vector<std::string> maps = {"Maps/Hills"}) {
    // Zero is a valid count: tests that have already added their players pass it, and the round
    // then uses the players found in GameInfo.
    AddPlayers(players);
    for (const auto& player : GameInfo::players) {
      if (battlefield::Item* weapon = battlefield::Item::Create("Items/BasicProjectile"))
        battlefield::Item::AddItem(*weapon, player->Inventory());
    }
    engine::GameObject* object = engine::GameObject::Create("GameQueue");
    // The component has to stay asleep until session, drivers and maps are filled in, because
    // activation starts the setup, which reads them. Activating earlier would abandon the round
    // for want of a session.
    object->SetActive(false);
    GameQueue& queue = object->AddComponent<GameQueue>();
    queue.session = &session;
    queue.drivers = TurnControllers::None();
    queue.maps = std::move(maps);
    object->SetActive(true);
    return queue;
  }

  // Ticks until the condition holds or the given seconds of engine time have passed, and returns
  // whether it held. The condition is evaluated before each tick, so one that is already true
  // costs no frame, and callers also use it as a probe that samples the state once per frame.
  static bool TickUntil(const std::function<bool()>& condition, double seconds = 30) {
    const double end = engine::Time::time + seconds;
    while (engine::Time::time < end) {
      if (condition()) return true;
      engine::Engine::Tick();
    }
    // One more look after the deadline, so that a change made by the very last tick still counts.
    return condition();
  }

  // Returns nothing because GoogleTest's ASSERT macros need a void function. A failed assertion
  // leaves this helper, not the test that called it.
  static void WaitForTurn(GameQueue& queue) {
    ASSERT_TRUE(TickUntil([&] { return queue.gameState == GameState::PlayerTurn; })) << "nobody landed";
  }

  // What firing leaves behind: a shell on its way, and the turn over.
  static engine::GameObject* FakeShot(Tank& shooter) {
    // The shell must exist before the turn ends: a sequencer that finds the turn over and a
    // projectile in the scene follows it, while one that finds none treats the turn as over
    // without a shot.
    engine::GameObject* shell = engine::GameObject::Create("Shell");
    shell->AddComponent<battlefield::Projectile>();
    shooter.EndTurn();
    return shell;
  }

  // Counts on from the tank whose turn it is and wraps round: with three tanks and currentTank 2,
  // offset 1 gives tank 0 and offset 2 gives tank 1. The result depends on the moment of the call,
  // so keep the reference if the turn may pass on in between.
  static Tank& Other(GameQueue& queue, int offset) {
    return *queue.Tanks()[(queue.currentTank + offset) % queue.Tanks().size()];
  }
};

// Tanks stand in the reverse of the order in which the players were added: with four players, tank
// 0 belongs to P3 and tank 3 to P0. Both order rules must give the same result, as there are no
// earlier results to sort by in a first round.
TEST_F(Sequencer, FirstRoundSpawnsInSetUpOrderAndTheLastPlayerMovesFirst) {
  for (OrderType order : {OrderType::losersFirst, OrderType::winnersFirst}) {
    // The second pass needs a fresh engine and empty GameInfo, otherwise the players and the round
    // count of the first pass would carry over. The scenes have to be installed again after the
    // restart.
    engine::Engine::Shutdown();
    GameInfo::Reset();
    engine::Engine::Start(engine::EngineOptions::Simulated());
    MatchScenes::Install(session, TurnControllers::None());
    GameInfo::gameRules.SetPlayerOrder(order);
    GameQueue& queue = SetUpRound(4);
    ASSERT_EQ(queue.Tanks().size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(queue.Tanks()[i]->controllingPlayer->PlayerId(), "P" + std::to_string(3 - i));
    // Each on a marker of its own, dropped from the height.
    for (int i = 0; i < 4; ++i) {
      // No tick has run since the setup, so gravity has not moved the tanks yet and the height can
      // be compared exactly.
      EXPECT_FLOAT_EQ(queue.Tanks()[i]->transform().Position().y, GameQueue::TANK_DROP_HEIGHT);
      for (int j = 0; j < i; ++j)
        EXPECT_GT(engine::Vector3::Distance(queue.Tanks()[i]->transform().Position(),
                                            queue.Tanks()[j]->transform().Position()),
                  1);
    }
    WaitForTurn(queue);
    EXPECT_EQ(queue.CurrentTank()->controllingPlayer->PlayerId(), "P3");
    EXPECT_EQ(GameInfo::rounds, 1);
  }
}

TEST_F(Sequencer, FirstTurnWaitsForThreeQuartersOfTheTanksToLand) {
  GameQueue& queue = SetUpRound(5);
  int landedAtFirstTurn = -1;
  bool turnBeforeLanding = false;
  // Landed tanks are counted before the state is read, so the number belongs to the same frame in
  // which the first turn is seen. The probe also notes if onGoingGame was set in a frame before
  // that turn.
  TickUntil([&] {
    int landed = 0;
    for (const auto& tank : queue.Tanks()) landed += tank->OnGround() ? 1 : 0;
    if (queue.gameState == GameState::PlayerTurn) {
      landedAtFirstTurn = landed;
      return true;
    }
    if (queue.onGoingGame) turnBeforeLanding = true;
    return false;
  });
  EXPECT_FALSE(turnBeforeLanding);
  // Three quarters of five tanks is 3.75, so three are too few and the fourth landing is the one
  // that lets the turn begin.
  EXPECT_GE(landedAtFirstTurn, 4);
  EXPECT_FALSE(queue.CurrentTank()->disabled);
}

// Both tanks are hit while the shell still exists, so the two kills fall within one followed shot.
// Destroying the shell then lets the sequencer settle the kills, the winner and the pay together.
TEST_F(Sequencer, OneShotDestroyingTwoTanksGivesTwoKillsTheRoundAndItsMoney) {
  GameQueue& queue = SetUpRound(3);
  WaitForTurn(queue);
  Tank& shooter = *queue.CurrentTank();
  auto player = shooter.controllingPlayer;
  engine::GameObject* shell = FakeShot(shooter);
  engine::Engine::Tick();
  EXPECT_EQ(queue.gameState, GameState::FollowingProjectile);
  // Has to be read before the damage is dealt. The blow is far larger than what the tank has left,
  // and the pay covers just the points it really had. The value is used for both victims, which
  // relies on the two starting with equal health and armor.
  const int health = Other(queue, 1).currentHealth + Other(queue, 1).currentArmor;
  Other(queue, 1).TakeDamage(100000, player.get());
  Other(queue, 2).TakeDamage(100000, player.get());
  engine::Object::Destroy(shell);
  TickUntil([&] { return queue.gameState == GameState::WatchTankExplode; }, 1);
  EXPECT_EQ(player->Kills(), 2);
  EXPECT_EQ(queue.aliveTanks, 1);
  EXPECT_EQ(GameInfo::GetRound().winner, player);

  ASSERT_TRUE(TickUntil([&] { return queue.gameState == GameState::EndGame; }, 6));
  EXPECT_EQ(player->RoundsWon(), 1);
  // Damage pays half a point per point dealt, each destroyed tank 500, then the round's pay.
  const float earned = 2 * (health * 0.5f + 500);
  // With 100 points of health and armor per tank, earned is 2 * (50 + 500) = 1100. A tenth is
  // added, giving 1210, and 2500 for the round brings it to 3710. The losers get a flat 500.
  EXPECT_FLOAT_EQ(player->Money(), earned * 1.1f + 2500);
  for (const auto& each : GameInfo::players) {
    if (each != player) {
      EXPECT_FLOAT_EQ(each->Money(), 500);
    }
  }
}

TEST_F(Sequencer, DestroyedByItsOwnShotEndsTheTurnWithoutAKill) {
  GameQueue& queue = SetUpRound(3);
  WaitForTurn(queue);
  Tank& shooter = *queue.CurrentTank();
  auto player = shooter.controllingPlayer;
  const int first = queue.currentTank;
  engine::GameObject* shell = FakeShot(shooter);
  engine::Engine::Tick();
  // The damage names the shooter's own player as its source. That costs a kill, so the count goes
  // from 0 to -1, and with two of three tanks left the round continues with another tank.
  shooter.TakeDamage(100000, player.get());
  engine::Object::Destroy(shell);
  engine::Engine::Tick();
  EXPECT_EQ(queue.gameState, GameState::WatchTankExplode);
  const double watched = engine::Time::time;
  ASSERT_TRUE(TickUntil([&] { return queue.gameState == GameState::PlayerTurn; }, 6));
  EXPECT_NEAR(engine::Time::time - watched, GameQueue::TANK_EXPLODE_SECONDS, 0.1);
  EXPECT_EQ(player->Kills(), -1);
  EXPECT_EQ(queue.aliveTanks, 2);
  EXPECT_NE(queue.currentTank, first);
}

TEST_F(Sequencer, ATankLeavingTheWorldOutsideAShotEndsTheRoundWithTheSurvivorsWin) {
  GameQueue& queue = SetUpRound(2);
  WaitForTurn(queue);
  Tank& shooter = *queue.CurrentTank();
  auto player = shooter.controllingPlayer;
  // The shell is destroyed before the sequencer has ticked even once, so the shot hits nothing and
  // the turn goes to its closing delay.
  engine::Object::Destroy(FakeShot(shooter));
  ASSERT_TRUE(TickUntil([&] { return queue.gameState == GameState::EndTurnDelay; }, 2)) << "a miss";
  // Between turns the other tank falls out of the world.
  Tank& other = Other(queue, 1);
  other.transform().SetPosition({0, -1000, 0});
  ASSERT_TRUE(TickUntil([&] { return other.Dead(); }, 1));

  // Waiting also stops if the turn passes to a different tank, so a round that wrongly goes on
  // fails at the next check instead of running into the timeout.
  ASSERT_TRUE(TickUntil([&] { return queue.gameState == GameState::EndGame || queue.CurrentTank() != &shooter; }, 10));
  EXPECT_EQ(queue.gameState, GameState::EndGame) << "the survivor is not handed turn after turn";
  EXPECT_EQ(GameInfo::GetRound().winner, player);
  EXPECT_EQ(player->RoundsWon(), 1);
  EXPECT_EQ(player->Kills(), 0) << "nobody shot it";
}

TEST_F(Sequencer, AnAirstrikeIsFollowedThroughTheJetToItsLastBomb) {
  GameQueue& queue = SetUpRound(2);
  WaitForTurn(queue);
  Tank& shooter = *queue.CurrentTank();
  battlefield::Item* strike = battlefield::Item::Create("Items/Airstrike");
  ASSERT_NE(strike, nullptr);
  battlefield::Item::AddItem(*strike, shooter.controllingPlayer->Inventory());
  // Takes the item just added to be the last in the inventory. The check of the marker's
  // weaponType below fails if some other weapon was fired.
  shooter.selectedWeapon = static_cast<int>(shooter.controllingPlayer->Inventory().size()) - 1;
  shooter.SetStrength(20);
  shooter.Fire();
  auto* marker = engine::GameObject::FindObjectOfType<battlefield::Projectile>();
  ASSERT_NE(marker, nullptr);
  ASSERT_EQ(marker->weaponType, battlefield::Projectile::WeaponType::Airstrike);
  // Down on open ground a little way off, in two seconds.
  const engine::Vector3 offset = engine::Vector3{10, -3, 0};
  // In t seconds a body moves v * t + g * t * t / 2. For t = 2 that is 2v + 2g, so v must be
  // offset / 2 - g. With gravity at -10 the upward part is -1.5 + 10 = 8.5, and after two seconds
  // 17 - 20 gives the wanted -3.
  if (auto* body = marker->GetComponent<engine::RigidBody>())
    body->SetVelocity(offset / 2 - engine::Physics::Gravity() * 1.0f);

  std::vector<GameState> states;
  ASSERT_TRUE(TickUntil([&] {
    // Records a state when it differs from the one before, so the list holds the sequence of
    // phases and not one entry per frame.
    if (states.empty() || states.back() != queue.gameState) states.push_back(queue.gameState);
    return queue.gameState == GameState::PlayerTurn && queue.CurrentTank() != &shooter;
  }, 60));
  // Gives the position of the first occurrence, or the list's size if the state never came. A
  // missing jet would thus pass the order check further down, which is why its presence is
  // asserted first.
  const auto at = [&](GameState state) { return std::find(states.begin(), states.end(), state) - states.begin(); };
  ASSERT_LT(at(GameState::WatchingJet), static_cast<long>(states.size())) << "the jet was never watched";
  EXPECT_LT(at(GameState::FollowingProjectile), at(GameState::WatchingJet));
  // After the jet, its bombs are followed until none is left.
  EXPECT_NE(std::find(states.begin() + at(GameState::WatchingJet), states.end(), GameState::FollowingProjectile),
            states.end());
  EXPECT_EQ(engine::GameObject::FindObjectOfType<battlefield::Projectile>(), nullptr);
}

TEST_F(Sequencer, FifteenTurnsEachWithNobodyHurtEndTheRoundInADraw) {
  GameQueue& queue = SetUpRound(2);
  WaitForTurn(queue);
  // Ends the turn without a shot; true once the next one has begun.
  auto playTurn = [&queue] {
    // The turn number is remembered beside the tank, so a new turn is recognised even if the same
    // tank is given it again.
    const Tank* current = queue.CurrentTank();
    const int number = current->turnNo;
    queue.CurrentTank()->EndTurn();
    return TickUntil([&] {
      return queue.gameState == GameState::EndGame ||
             (queue.gameState == GameState::PlayerTurn && (queue.CurrentTank() != current || current->turnNo != number));
    }, 10);
  };
  for (int turn = 0; turn < 10; ++turn) ASSERT_TRUE(playTurn());
  // A scratch starts the count again.
  Other(queue, 1).TakeDamage(5, nullptr);
  // The limit grows with the number of tanks. At 15 turns per tank, two tanks need 30 quiet turns.
  // Had the scratch not cleared the ten turns already played, the round would end after 20 more
  // instead of 31.
  const int needed = GameQueue::STALEMATE_TURNS_PER_TANK * 2;
  int turns = 0;
  // The bound allows one turn more than expected, so a draw that comes late or not at all shows up
  // as a wrong count and the loop still ends.
  while (queue.gameState != GameState::EndGame && turns <= needed + 1) {
    ASSERT_TRUE(playTurn());
    ++turns;
  }
  EXPECT_EQ(turns, needed + 1) << "the turn with the scratch, then the quiet ones";
  EXPECT_EQ(queue.gameState, GameState::EndGame);
  EXPECT_EQ(GameInfo::GetRound().winner, nullptr);
  EXPECT_EQ(queue.aliveTanks, 2);
  for (const auto& each : GameInfo::players) {
    EXPECT_EQ(each->RoundsWon(), 0);
    EXPECT_FLOAT_EQ(each->Money(), 500);
  }
}

TEST_F(Sequencer, TimeOutEndsTheTurnAndTheHostThenDoesNotWaitForClients) {
  session.role = foundation::MatchSession::Role::Host;
  const std::vector<net::Packet>& sent = session.toClients;
  // The clients stay silent for the whole test, so any wait for their reports runs to its full
  // length and can be measured.
  session.clientsReported = false;
  GameInfo::gameRules.SetTurnTime(4);
  GameQueue& queue = SetUpRound(3);
  engine::Engine::TickFor(1);
  EXPECT_EQ(GameInfo::rounds, 0);  // the host waits for the server's start signal
  queue.StartRoundClient();
  WaitForTurn(queue);
  // One report covers the whole round, although three tanks came down.
  EXPECT_EQ(session.tanksLanded, 1);

  const int first = queue.currentTank;
  ASSERT_TRUE(TickUntil([&] { return queue.CurrentTank()->turnOver; }, 5));
  EXPECT_TRUE(queue.endTurnByTime);
  EXPECT_NEAR(queue.TimeLeft(), 0, 0.05);
  const double ended = engine::Time::time;
  // After a timeout the next turn follows after END_TURN_SECONDS alone, though no client has
  // reported. The turn ended by hand further down takes CLIENT_REPORT_SECONDS longer.
  ASSERT_TRUE(TickUntil([&] { return queue.currentTank != first; }, 10));
  EXPECT_NEAR(engine::Time::time - ended, GameQueue::END_TURN_SECONDS, 0.1);

  // A turn that ends otherwise waits up to five more seconds for the clients' reports.
  const int second = queue.currentTank;
  queue.CurrentTank()->EndTurn();
  const double fired = engine::Time::time;
  ASSERT_TRUE(TickUntil([&] { return queue.currentTank != second; }, 12));
  EXPECT_NEAR(engine::Time::time - fired, GameQueue::END_TURN_SECONDS + GameQueue::CLIENT_REPORT_SECONDS, 0.1);
  EXPECT_FALSE(sent.empty());
}

TEST_F(Sequencer, StateMessagesGoAtMostEveryFiveSecondsAndOnlyDuringATurn) {
  session.role = foundation::MatchSession::Role::Host;
  std::vector<double> stateTimes;
  std::size_t packets = 0;
  // The times of the state messages sent so far.
  auto collect = [&] {
    // The index lives outside the lambda, so a packet is looked at once however often this is
    // called. Entry i of toClientsAt holds the sending time of entry i of toClients.
    for (; packets < session.toClients.size(); ++packets)
      if (session.toClients[packets].packetType == foundation::Enums::PacketType::GameData)
        stateTimes.push_back(session.toClientsAt[packets]);
  };
  GameInfo::gameRules.SetTurnTime(12);
  GameQueue& queue = SetUpRound(2);
  queue.StartRoundClient();
  WaitForTurn(queue);
  std::vector<GameState> statesWhenSent;
  std::size_t seen = 0;
  // The condition is false throughout, so this runs the full 20 seconds. Collecting in every frame
  // pairs a message with the state at that time. With turns of 12 seconds the span reaches past
  // the end of the first turn, where sending has to pause.
  TickUntil([&] {
    collect();
    for (; seen < stateTimes.size(); ++seen) statesWhenSent.push_back(queue.gameState);
    return false;
  }, 20);
  ASSERT_GE(stateTimes.size(), 3u);
  // The small allowance is for sending times that fall on frame boundaries.
  for (std::size_t i = 1; i < stateTimes.size(); ++i) EXPECT_GE(stateTimes[i] - stateTimes[i - 1], 5 - 0.02);
  for (GameState state : statesWhenSent) EXPECT_EQ(state, GameState::PlayerTurn);
}

TEST_F(Sequencer, InputFromAnotherConnectionChangesNothing) {
  GameQueue& queue = SetUpRound(2);
  WaitForTurn(queue);
  Tank& current = *queue.CurrentTank();
  const engine::Vector3 before = current.transform().Position();
  const engine::Vector3 nearby = before + engine::Vector3{0.5f, 0, 0};
  net::ClientInputData input;
  input.pos = net::Serializer::SerializedVector3(nearby);
  input.gas = 1;
  // Adding one always gives a different id, since 255 wraps to 0 in eight bits. The same input is
  // sent again with the right id below, which shows that the id alone decided the refusal.
  input.connectionId = static_cast<std::uint8_t>(current.controllingPlayer->ConnectionId() + 1);
  queue.UpdateTankMovement(input);
  EXPECT_EQ(current.transform().Position(), before);
  EXPECT_FALSE(current.serverUpdatePosition);

  input.connectionId = static_cast<std::uint8_t>(current.controllingPlayer->ConnectionId());
  queue.UpdateTankMovement(input);
  EXPECT_EQ(current.transform().Position(), nearby);
  EXPECT_TRUE(current.serverUpdatePosition);
  EXPECT_FLOAT_EQ(current.gas, 1);
}

// The current player's device reports its own tank; the server takes a drive the tank can
// make, keeps the aim within the model's ranges and refuses a pose no tank could reach.
TEST_F(Sequencer, AReportedPoseIsTakenOnlyWhenTheTankCanReachItAndTheAimStaysInItsRanges) {
  GameQueue& queue = SetUpRound(2);
  WaitForTurn(queue);
  Tank& tank = *queue.CurrentTank();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // When an animator moves the cannon, yCannon is a fraction from 0 to 1. Otherwise it is an angle
  // between the model's minAngle and maxAngle.
  const float highest = tank.cannonControlledByAnimator ? 1 : tank.maxAngle;
  const float lowest = tank.cannonControlledByAnimator ? 0 : tank.minAngle;
  struct Case {
    const char* what;
    std::function<void(net::ClientInputData&)> change;
    bool poseTaken;
    // The cannon's elevation after it; none: as it was.
    std::optional<float> cannon = std::nullopt;
    // Since the report before it.
    double seconds = 0.1;
  };
  // The cases run in order on one tank, so each starts from the state the one before left. The
  // first two report the same step of 6 units, once after a full second and once after 0.1, where
  // it would mean ten times the speed. The case with a cannon that is no number expects the lowest
  // aim left by the case before it. A bad aim does not cost the pose: it is still taken.
  const std::vector<Case> cases{
      {"a second at full throttle", [](net::ClientInputData& input) { input.pos[0] += 6; }, true, {}, 1.0},
      {"as far in a tenth of that", [](net::ClientInputData& input) { input.pos[0] += 6; }, false},
      {"a nudge", [](net::ClientInputData& input) { input.pos[2] += 0.3f; }, true},
      {"a teleport across the field", [](net::ClientInputData& input) { input.pos[0] += 60; }, false},
      {"a leap into the sky", [](net::ClientInputData& input) { input.pos[1] += 40; }, false},
      {"a pose below the field", [](net::ClientInputData& input) { input.pos[1] -= 1000; }, false},
      {"a position that is no number", [&](net::ClientInputData& input) { input.pos[2] = nan; }, false},
      {"angles that are no number", [&](net::ClientInputData& input) { input.euler[1] = nan; }, false},
      {"a cannon above its range", [](net::ClientInputData& input) { input.cannon = 170; }, true, highest},
      {"a cannon below its range", [](net::ClientInputData& input) { input.cannon = -90; }, true, lowest},
      {"a cannon and turret that are no number", [&](net::ClientInputData& input) { input.cannon = input.head = nan; }, true},
      {"more gasoline and speed than the tank has",
       [](net::ClientInputData& input) {
         input.gas += 1000;
         input.velocity = 1e6f;
       },
       true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    // The time since the last report decides how far the tank may have come. It has to pass before
    // the pose is read, because the tank may still move while the engine ticks.
    engine::Engine::TickFor(each.seconds);
    net::ClientInputData input;
    // The report starts as a faithful copy of the tank's present state, so whatever is refused or
    // limited comes from the one change the case makes.
    input.connectionId = static_cast<std::uint8_t>(tank.controllingPlayer->ConnectionId());
    input.pos = net::Serializer::SerializedVector3(tank.transform().Position());
    input.euler = net::Serializer::SerializedVector3(tank.transform().EulerAngles());
    input.head = tank.HeadAngle();
    input.cannon = tank.yCannon;
    input.gas = tank.gas;
    const engine::Vector3 before = tank.transform().Position();
    const float gas = tank.gas;
    const float aim = tank.yCannon;
    each.change(input);
    // A new capture for each case keeps the warning of an earlier refusal from being counted here.
    engine::LogCapture log;
    queue.UpdateTankMovement(input);

    EXPECT_EQ(tank.transform().Position(), each.poseTaken ? net::Serializer::DeserializedVector3(input.pos) : before);
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Refused from connection"), !each.poseTaken);
    EXPECT_TRUE(std::isfinite(tank.HeadAngle()));
    EXPECT_FLOAT_EQ(tank.yCannon, each.cannon.value_or(aim));
    EXPECT_LE(tank.gas, gas);
    EXPECT_LT(tank.vel, 100 * tank.velocity);
  }
}

TEST_F(Sequencer, ALandscapeThatFailsToLoadGoesBackToTheMenuWithAMessage) {
  // The scenes must be registered because this test really changes to the main menu.
  foundation::Scenes::Register();
  engine::LogCapture log;
  GameQueue& queue = SetUpRound(2, {"Maps/Missing"});
  EXPECT_TRUE(queue.setupFailed);
  EXPECT_TRUE(queue.Tanks().empty());
  ASSERT_TRUE(GameInfo::Error().has_value());
  EXPECT_EQ(GameInfo::Error()->ErrorMessage, GameQueue::SETUP_FAILED_MESSAGE);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Round abandoned"));
  // Going back to the menu removes the sequencer with the battlefield.
  engine::Handle<GameQueue> sequencer(&queue);
  // The scene change may destroy the sequencer, so from here on it is reached through the handle,
  // which turns false when its object is gone, and no longer through the reference.
  engine::Engine::TickFor(0.5);
  EXPECT_FALSE(sequencer && sequencer->onGoingGame);
  EXPECT_EQ(GameInfo::rounds, 0);
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), foundation::Scenes::MAIN_MENU);
}

TEST_F(Sequencer, ADedicatedServerSavesTheRecordsAndMovesOnAtOnceWhileAHostShowsTheResults) {
  foundation::Scenes::Register();
  GameInfo::maxRounds = 1;
  for (Role role : {Role::Dedicated, Role::Host}) {
    SCOPED_TRACE(role == Role::Dedicated ? "dedicated" : "host");
    session = tests::FakeSession(role);
    // With maxRounds at 1, setting the count back makes the second pass a last round too. The new
    // session assigned above clears the recorded packets and counters, while its address stays the
    // same.
    GameInfo::SetRounds(0);
    // The players of the first pass are still in GameInfo, so the host pass adds none.
    GameQueue& queue = SetUpRound(role == Role::Dedicated ? 2 : 0);
    queue.StartRoundClient();
    WaitForTurn(queue);
    Tank& shooter = *queue.CurrentTank();
    engine::GameObject* shell = FakeShot(shooter);
    engine::Engine::Tick();
    Other(queue, 1).TakeDamage(100000, shooter.controllingPlayer.get());
    engine::Object::Destroy(shell);
    // Taken before the round can end, so that the host pass can show that the scene did not
    // change.
    const int scene = engine::SceneManager::ActiveSceneIndex();
    // A dedicated server's sequencer goes with its scene in the frame the round ends.
    engine::Handle<GameQueue> held(&queue);
    ASSERT_TRUE(TickUntil([&] { return !held || held->gameState == GameState::EndGame; }, 8));
    EXPECT_EQ(session.SentOfKind(foundation::Enums::PacketType::EndRound), 1);
    if (role == Role::Dedicated) {
      EXPECT_EQ(session.recordsSaved, std::vector<bool>{true}) << "the last round ends the match";
      EXPECT_EQ(session.matchOver, 1) << "so that the server can take a new lobby";
      engine::Engine::Tick();
      EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), foundation::Scenes::RESULTS);
    } else {
      EXPECT_TRUE(session.recordsSaved.empty());
      EXPECT_EQ(session.matchOver, 1);
      engine::Engine::Tick();
      EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), scene) << "the results show first";
      EXPECT_TRUE(held);
    }
  }
}

TEST_F(Sequencer, ASequencerBuiltWithoutItsSessionOrItsDriversAbandonsTheRound) {
  foundation::Scenes::Register();
  AddPlayers(2);
  // The text in missing must appear in the logged error. The second case has a session and a
  // driver for humans and lacks just the one for computer players.
  const struct {
    const char* missing;
    bool session;
    TurnControllers drivers;
  } cases[] = {{"session", false, TurnControllers::None()}, {"computer controller", true, {TurnControllers::None().human, nullptr}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    engine::LogCapture log;
    engine::GameObject* object = engine::GameObject::Create("GameQueue");
    object->SetActive(false);
    GameQueue& queue = object->AddComponent<GameQueue>();
    queue.session = c.session ? &session : nullptr;
    queue.drivers = c.drivers;
    queue.maps = {"Maps/Hills"};
    object->SetActive(true);
    EXPECT_TRUE(queue.setupFailed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.missing));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Round abandoned"));
    // Removes the abandoned sequencer before the next case builds its own.
    engine::Object::Destroy(object);
    engine::Engine::Tick();
  }
}

TEST_F(Sequencer, TanksThatNeverLandGiveTheRoundUpWithAMessage) {
  foundation::Scenes::Register();
  GameQueue& queue = SetUpRound(2);
  // Held in the air, as over a hole in a broken landscape.
  for (const auto& tank : queue.Tanks()) tank->GetComponent<engine::RigidBody>()->isKinematic = true;
  engine::LogCapture log;
  // Stops one second short of the limit, where the round must still be waiting. The two seconds
  // after it end one second past the limit.
  engine::Engine::TickFor(GameQueue::LANDING_TIMEOUT_SECONDS - 1);
  EXPECT_FALSE(queue.setupFailed) << "still waiting";
  engine::Engine::TickFor(2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "did not land"));
  ASSERT_TRUE(GameInfo::Error().has_value());
  EXPECT_EQ(GameInfo::Error()->ErrorMessage, GameQueue::SETUP_FAILED_MESSAGE);
  engine::Engine::TickFor(2);
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), foundation::Scenes::MAIN_MENU);
}

TEST_F(Sequencer, ATankModelNumberOutOfRangeGetsTheStandardTank) {
  engine::LogCapture log;
  // The players are added before the round is built, because the model number has to be in place
  // when the tanks are created. SetUpRound then adds nobody.
  AddPlayers(2);
  GameInfo::players[0]->SetTankModel(200);
  GameQueue& queue = SetUpRound(0);
  ASSERT_EQ(queue.Tanks().size(), 2u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Tank model 200"));
  for (const auto& tank : queue.Tanks()) EXPECT_TRUE(tank);
}

TEST(LocalSetUp, NeedsTwoToEightPlayersAndAHuman) {
  auto make = [](std::vector<bool> humans) {
    std::vector<std::shared_ptr<foundation::Player>> players;
    for (bool human : humans) {
      players.push_back(std::make_shared<foundation::Player>());
      players.back()->SetHuman(human);
    }
    return players;
  };
  // Two and three players with one human may start, and the human's place in the list does not
  // matter. Four computers are refused for want of a human, one human for being alone, and nine
  // humans for being one over the limit of eight.
  EXPECT_TRUE(MatchScenes::CanStart(make({true, false})));
  EXPECT_TRUE(MatchScenes::CanStart(make({false, false, true})));
  EXPECT_FALSE(MatchScenes::CanStart(make({false, false, false, false})));
  EXPECT_FALSE(MatchScenes::CanStart(make({true})));
  EXPECT_FALSE(MatchScenes::CanStart(make(std::vector<bool>(9, true))));
}

}  // namespace
}  // namespace match
