// A whole match between programs: the dedicated server and four autopilot players over
// UDP on 127.0.0.1, at twenty times real speed, through every round and shop to the end;
// one player's program is killed in the first round and the others play on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "tests/server/program.h"

namespace server::testing {
namespace {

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
                                 "--time-scale=20", "--seed=" + std::to_string(seed++)},
        (folder / (std::string(name) + ".log")).string()));
  }
  for (int wait = 0; wait < 600 && !server.Said("Server started the round"); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  players.back()->Kill();
  players.pop_back();
  for (auto& player : players) EXPECT_EQ(player->Wait(300), 0) << player->Output();

  const std::string standing = server.LineAfter("Final standing: ");
  ASSERT_FALSE(standing.empty()) << server.Output();
  for (auto& player : players) EXPECT_EQ(player->LineAfter("Final standing: "), standing);
  for (int wait = 0; wait < 100 && !server.Said("takes a new lobby"); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(server.Said("takes a new lobby"));
  server.Terminate();
  EXPECT_EQ(server.Wait(20), 0);
  // The logs stay for a look when the match went wrong.
  if (!::testing::Test::HasFailure()) std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace server::testing
