#pragma once
// The windowed game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct GameOptions {
  bool headless = false;
  // A generated battlefield where one tank keeps firing at another, instead of the main menu.
  bool sandbox = false;
  // The battle screen held in one moment ("begin", "turn", "winner" or "message"), instead of
  // the main menu; empty: none. main() knows the stages.
  std::string hudPreview;
  // The tutorial begun at the step of this prompt ("1" to "16", "3a", "10a"...), instead of
  // the main menu; empty: none. main() knows the steps.
  std::string tutorialStep;
  // Fixes the randomness (the sandbox's landscape and aim among it); none: drawn from entropy.
  std::optional<std::uint64_t> seed;
  // Above 0: quit after this many frames (taking the screenshot, if asked for, first). Such a
  // counted run advances 1/60 s per frame however fast the machine draws, so the same
  // frame shows the same moment on every machine.
  int frames = 0;
  std::string screenshot;
  int width = 1280;
  int height = 720;
  // The graphics quality level (0 to 4) to start with; none: the engine's default, until the
  // player's settings are loaded.
  std::optional<int> quality;

  // Joins the game server at this address (HOST or HOST:PORT); empty: none.
  std::string joinHost;
  std::uint16_t joinPort = 8888;
  // Plays the joined match with no one at the device (needs --join); in a window unless
  // --headless, to watch what a player's device shows.
  bool autopilot = false;
  // Hosts a game on this device with its own player and no window (needs --headless): a
  // listen server for tests, which starts the match once two other players are ready.
  bool host = false;
  std::uint16_t hostPort = 8888;
  // The match's rounds, set by the lobby's host: a listen server, or an autopilot that
  // becomes the lobby's host; 0: the standard rules'.
  int rounds = 0;
  // The name the player enters the lobby with.
  std::string name = "Autopilot";
  // How much faster than real time the autopilot acts, or a listen server's match runs, so
  // that both keep pace at the same time scale.
  float timeScale = 1;

  // None, with the reason logged, for a malformed value; unknown arguments are logged and skipped.
  static std::optional<GameOptions> Parse(const std::vector<std::string>& arguments);
};

}  // namespace game
