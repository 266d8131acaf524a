// A bot in the game room: ready once, and as the room's host a start only when the room has
// settled with everyone ready, tried again after a refused one once the room changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/session/lobby_pilot.h"

namespace net::testing {
namespace {

using Move = LobbyPilot::Move;

std::vector<PlayerData> Room(const std::string& readiness) {
  std::vector<PlayerData> players(readiness.size());
  for (std::size_t i = 0; i < readiness.size(); ++i) players[i].ready = readiness[i] == 'r';
  return players;
}

TEST(LobbyPilot, StartsOnceTheRoomHasSettledAndAgainAfterARefusal) {
  engine::ManualClock clock;
  LobbyPilot pilot(clock, 2);
  EXPECT_EQ(pilot.Step({}, true), Move::None) << "not in the room yet";
  EXPECT_EQ(pilot.Step(Room("-"), true), Move::Ready);
  EXPECT_EQ(pilot.Step(Room("r"), true), Move::None) << "alone";
  struct Step {
    double seconds;
    const char* room;
    bool host;
    Move expected;
  };
  // A second ready player; the room settles; the start goes. A third player comes in
  // before the server took it (it refuses a start with someone not ready): once the third
  // is ready and the room has settled again, the start is sent again.
  for (const Step& step : std::vector<Step>{{0, "rr", true, Move::None},
                                            {0.5, "rr", true, Move::None},
                                            {1.0, "rr", false, Move::None},
                                            {1.0, "rr", true, Move::Start},
                                            {0.1, "rr", true, Move::None},
                                            {0.1, "rr-", true, Move::None},
                                            {2.0, "rr-", true, Move::None},
                                            {0.1, "rrr", true, Move::None},
                                            {1.0, "rrr", true, Move::Start},
                                            {5.0, "rrr", true, Move::None}}) {
    clock.Advance(step.seconds);
    EXPECT_EQ(pilot.Step(Room(step.room), step.host), step.expected) << step.room << " at " << clock.Now();
  }
}

}  // namespace
}  // namespace net::testing
