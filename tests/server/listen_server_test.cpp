// A listen server between programs: the game hosting headless with its own player, whom
// nobody plays, and two autopilot players joining it over UDP on 127.0.0.1, one round at
// twenty times real speed; the host starts once both are ready, and all three end with the
// same standing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "tests/server/program.h"

namespace server::testing {
namespace {

TEST(ListenServer, TheHostAndTwoJoinedPlayersPlayARoundToTheSameStanding) {
  const std::string port = std::to_string(20000 + (getpid() + 15485863) % 30000);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("zarkol-listen-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  Program host(ZARKOL_GAME_BINARY, {"--headless", "--host=" + port, "--rounds=1", "--time-scale=20", "--seed=3"},
               (folder / "host.log").string());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::vector<std::unique_ptr<Program>> players;
  int seed = 1;
  for (const char* name : {"Ann", "Bob"}) {
    players.push_back(std::make_unique<Program>(
        ZARKOL_GAME_BINARY,
        std::vector<std::string>{"--headless", "--autopilot", "--join=127.0.0.1:" + port, std::string("--name=") + name,
                                 "--time-scale=20", "--seed=" + std::to_string(seed++)},
        (folder / (std::string(name) + ".log")).string()));
  }
  for (auto& player : players) EXPECT_EQ(player->Wait(180), 0) << player->Output();
  EXPECT_EQ(host.Wait(30), 0) << host.Output();

  EXPECT_TRUE(host.Said("the host starts the match"));
  const std::string standing = host.LineAfter("Final standing: ");
  ASSERT_FALSE(standing.empty()) << host.Output();
  EXPECT_EQ(standing.find("Host "), 0u) << "the host's own player is in the match: " << standing;
  for (auto& player : players) EXPECT_EQ(player->LineAfter("Final standing: "), standing);
  // The logs stay for a look when the match went wrong.
  if (!::testing::Test::HasFailure()) std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace server::testing
