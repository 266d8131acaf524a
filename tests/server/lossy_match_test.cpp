// The whole match over a poor link: the dedicated server and three autopilot players at
// twenty times real speed through three rounds and their shops to the end, every datagram between
// them through a relay that drops one in twenty and holds the rest for 50 ms each way. The
// match still ends, and every device agrees with the server on the final standing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "tests/server/lossy_relay.h"
#include "tests/server/program.h"

namespace server::testing {
namespace {

TEST(LossyMatch, ThreePlayersBehindAPoorLinkEndWithTheServersStanding) {
  const std::string port = std::to_string(20000 + (getpid() + 4099) % 30000);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("zarkol-lossy-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  Program server(ZARKOL_SERVER_BINARY, {"-port=" + port, "-timescale=20"}, (folder / "server.log").string());
  LossyRelay relay(static_cast<std::uint16_t>(std::stoi(port)), {0.05, std::chrono::milliseconds(50)}, 2);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::vector<std::unique_ptr<Program>> players;
  int seed = 1;
  for (const char* name : {"Ann", "Bob", "Cid"}) {
    players.push_back(std::make_unique<Program>(
        ZARKOL_GAME_BINARY,
        std::vector<std::string>{"--headless", "--autopilot", "--join=127.0.0.1:" + std::to_string(relay.Port()),
                                 std::string("--name=") + name, "--time-scale=20", "--rounds=3",
                                 "--seed=" + std::to_string(seed++)},
        (folder / (std::string(name) + ".log")).string()));
  }
  for (auto& player : players) EXPECT_EQ(player->Wait(400), 0) << player->Output();

  const std::string standing = server.LineAfter("Final standing: ");
  ASSERT_FALSE(standing.empty()) << server.Output();
  for (auto& player : players) EXPECT_EQ(player->LineAfter("Final standing: "), standing);
  EXPECT_GT(relay.Count().dropped, 0u);
  server.Terminate();
  EXPECT_EQ(server.Wait(20), 0);
  // The logs stay for a look when the match went wrong.
  if (!::testing::Test::HasFailure()) std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace server::testing
