// A whole match between programs: the dedicated server and four autopilot players over
// UDP on 127.0.0.1, at twenty times real speed, through three rounds and their shops to the
// end; one player's program is killed in the first round and the three others play on.
// Every player builds the battlefield and aims with the CPU opponent. Whether a round is won
// depends on how many frames the machine gives the bots' aim, so only the agreement is
// checked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "tests/server/program.h"

namespace server::testing {
namespace {

int Count(const Program& program, const std::string& text) {
  const std::string output = program.Output();
  int count = 0;
  for (std::size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++count;
  return count;
}

// Whether the program's output holds `text` at least `times` times within `tenths` tenths
// of a second.
bool WaitFor(const Program& program, const std::string& text, int tenths, int times = 1) {
  for (int wait = 0; wait < tenths && Count(program, text) < times; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return Count(program, text) >= times;
}

TEST(NetworkedMatch, EveryPlayerLeftEndsWithTheServersStandingAndTheServerTakesANewLobby) {
  const std::string port = std::to_string(20000 + (getpid() + 7919) % 30000);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("zarkol-match-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  Program server(ZARKOL_SERVER_BINARY, {"-port=" + port, "-timescale=20"}, (folder / "server.log").string());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::vector<std::unique_ptr<Program>> players;
  int seed = 1;
  for (const char* name : {"Ann", "Bob", "Cid", "Dan"}) {
    players.push_back(std::make_unique<Program>(
        ZARKOL_GAME_BINARY,
        std::vector<std::string>{"--headless", "--autopilot", "--join=127.0.0.1:" + port, std::string("--name=") + name,
                                 "--time-scale=20", "--rounds=3", "--seed=" + std::to_string(seed++)},
        (folder / (std::string(name) + ".log")).string()));
  }
  ASSERT_TRUE(WaitFor(server, "Server started the round", 600)) << server.Output();
  players.back()->Kill();
  players.pop_back();
  for (auto& player : players) EXPECT_EQ(player->Wait(300), 0) << player->Output();

  const std::string standing = server.LineAfter("Final standing: ");
  ASSERT_FALSE(standing.empty()) << server.Output();
  for (auto& player : players) EXPECT_EQ(player->LineAfter("Final standing: "), standing);
  EXPECT_TRUE(server.Said("Ending round 3. Max Rounds 3"));
  EXPECT_FALSE(server.Said("Ending round 4"));

  // The next lobby takes a newcomer.
  ASSERT_TRUE(WaitFor(server, "takes a new lobby", 100));
  const int ready = Count(server, " is ready");
  Program newcomer(ZARKOL_GAME_BINARY, {"--headless", "--autopilot", "--join=127.0.0.1:" + port, "--name=Eve"},
                   (folder / "Eve.log").string());
  EXPECT_TRUE(WaitFor(server, " is ready", 100, ready + 1)) << server.Output();
  newcomer.Terminate();
  server.Terminate();
  EXPECT_EQ(server.Wait(20), 0);
  // The logs stay for a look when the match went wrong.
  if (!::testing::Test::HasFailure()) std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace server::testing
