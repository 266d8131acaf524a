/*
 * Feeds argument lists to GameOptions::Parse and checks the fields of the result, or that there is
 * none. The first test covers accepted lines, with their defaults and the warning for an unknown
 * argument. The second covers refusals, first single malformed values and then well-formed
 * arguments that do not go together. Parse returns an optional, so the tests assert it before
 * reading several fields from one result.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/game_options.h"

namespace game {
namespace {

TEST(GameOptions, ReadsTheCommandLine) {
  auto options = GameOptions::Parse({"--size=800x480", "--screenshot=/tmp/a.png", "--frames=5", "--quality=0"});
  ASSERT_TRUE(options);
  EXPECT_EQ(options->width, 800);
  EXPECT_EQ(options->height, 480);
  EXPECT_EQ(options->screenshot, "/tmp/a.png");
  EXPECT_EQ(options->frames, 5);
  EXPECT_FALSE(options->headless);
  // quality is itself optional: 0 is a real level and must be told apart from an argument that was
  // not given, as the next check shows.
  EXPECT_EQ(options->quality, 0);
  EXPECT_FALSE(GameOptions::Parse({})->quality) << "the settings decide";

  auto sandbox = GameOptions::Parse({"--sandbox", "--headless", "--seed=18446744073709551615"});
  ASSERT_TRUE(sandbox);
  EXPECT_TRUE(sandbox->sandbox);
  // The largest unsigned 64-bit number, which a signed or floating-point parse would refuse or
  // change.
  EXPECT_EQ(sandbox->seed, 18446744073709551615u);
  EXPECT_FALSE(GameOptions::Parse({"--sandbox"})->seed) << "drawn from entropy";

  // A screenshot alone is taken after 30 frames.
  EXPECT_EQ(GameOptions::Parse({"--hud-preview=turn"})->hudPreview, "turn");
  EXPECT_EQ(GameOptions::Parse({"--tutorial-step=10a"})->tutorialStep, "10a");
  EXPECT_EQ(GameOptions::Parse({"--screenshot=shot.png"})->frames, 30);
  EXPECT_EQ(GameOptions::Parse({})->frames, 0) << "runs until closed";
  auto pilot = GameOptions::Parse({"--headless", "--autopilot", "--join=10.0.0.5:9000", "--name=Bot", "--time-scale=20",
                                 "--rounds=3"});
  ASSERT_TRUE(pilot);
  EXPECT_EQ(pilot->joinHost, "10.0.0.5");
  EXPECT_EQ(pilot->joinPort, 9000);
  EXPECT_EQ(pilot->name, "Bot");
  EXPECT_FLOAT_EQ(pilot->timeScale, 20);
  EXPECT_EQ(pilot->rounds, 3);
  // Without a colon the whole text is the host, and the port falls back to 8888, the same default
  // that a bare --host uses below.
  EXPECT_EQ(GameOptions::Parse({"--headless", "--autopilot", "--join=server"})->joinPort, 8888);
  auto host = GameOptions::Parse({"--headless", "--host=9100", "--rounds=1", "--time-scale=20"});
  ASSERT_TRUE(host);
  EXPECT_TRUE(host->host);
  EXPECT_EQ(host->hostPort, 9100);
  EXPECT_EQ(host->rounds, 1);
  EXPECT_EQ(GameOptions::Parse({"--headless", "--host"})->hostPort, 8888);
  EXPECT_EQ(GameOptions::Parse({"--headless", "--host"})->rounds, 0) << "the standard rules' rounds";

  engine::LogCapture log;
  // An unknown argument is reported but does not stop the start, unlike a known one with a bad
  // value.
  EXPECT_TRUE(GameOptions::Parse({"-psn_0_12345"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "-psn_0_12345"));
}

TEST(GameOptions, RefusesMalformedValues) {
  // Several values sit just outside a limit: the seed is 2^64, one more than the largest accepted
  // above, and 256 rounds is one more than a byte can hold. Port 70000 is above 65535. A seed of
  // -1 must be refused and not wrapped to a huge number, and 12x shows that trailing characters
  // are not ignored.
  for (const char* bad : {"--frames=0", "--frames=-3", "--frames=ten", "--frames=", "--size=800", "--size=x480",
                          "--size=800x480x2", "--size=20x20", "--size=99999x480", "--screenshot=", "--seed=",
                          "--seed=-1", "--seed=12x", "--seed=18446744073709551616", "--hud-preview=",
                          "--quality=5", "--quality=-1", "--quality=high",
                          "--tutorial-step=", "--join=", "--join=host:0", "--join=host:port", "--name=",
                          "--time-scale=0", "--time-scale=fast", "--host=", "--host=70000", "--rounds=0",
                          "--rounds=256", "--rounds=many"}) {
    engine::LogCapture log;
    EXPECT_FALSE(GameOptions::Parse({bad})) << bad;
    // A refusal without a log line would leave the player with no hint of which argument was
    // wrong.
    EXPECT_FALSE(log.Lines().empty()) << bad;
  }
  // From here on the values are well formed, and the refusals come from what is combined or
  // absent: a screenshot needs a window, for instance, and two previews or a preview and the
  // sandbox cannot both be the start.
  EXPECT_FALSE(GameOptions::Parse({"--headless", "--screenshot=shot.png"}));
  EXPECT_FALSE(GameOptions::Parse({"--hud-preview=turn", "--sandbox"}));
  // The one accepted line in this group: an autopilot needs a server to join but not --headless.
  EXPECT_TRUE(GameOptions::Parse({"--autopilot", "--join=server"})) << "an autopilot to watch";
  EXPECT_FALSE(GameOptions::Parse({"--headless", "--autopilot"})) << "nothing to join";
  EXPECT_FALSE(GameOptions::Parse({"--host"})) << "the window's player hosts from the menu";
  EXPECT_FALSE(GameOptions::Parse({"--headless", "--host", "--autopilot", "--join=server"}));
  EXPECT_FALSE(GameOptions::Parse({"--headless", "--rounds=3"})) << "rounds of a match nobody starts";
  EXPECT_FALSE(GameOptions::Parse({"--hud-preview=turn", "--headless"}));
  EXPECT_FALSE(GameOptions::Parse({"--tutorial-step=3", "--sandbox"}));
  EXPECT_FALSE(GameOptions::Parse({"--tutorial-step=3", "--hud-preview=turn"}));
}

}  // namespace
}  // namespace game
