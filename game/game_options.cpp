/*
 * Turns the argument list into one options value in two passes. The loop matches each argument by
 * its exact text or its "--key=" prefix, checks the value by itself and stores it, a later
 * duplicate replacing an earlier one. The checks after the loop then refuse combinations that
 * cannot run together, so the order of arguments does not matter to them. The first error logs its
 * reason and ends parsing with no options at all, so a half-filled value never reaches the caller.
 */
#include "game/game_options.h"

#include <charconv>

#include "engine/graphics_quality.h"
#include "engine/log.h"

namespace game {
namespace {

// Succeeds only if the whole text is one number in range for the type: "12" passes, while "",
// "+12", " 12" and "12x" fail. A failure can still change `value` ("12x" leaves 12 in it), so
// callers must not use it after false.
template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Window sizes a phone or desktop can have.
constexpr int MIN_SIZE = 64;
constexpr int MAX_SIZE = 16384;

}  // namespace

std::optional<GameOptions> GameOptions::Parse(const std::vector<std::string>& arguments) {
  GameOptions options;
  for (const std::string& argument : arguments) {
    std::string_view a = argument;
    if (a == "--headless") {
      options.headless = true;
    } else if (a == "--sandbox") {
      options.sandbox = true;
    } else if (a.starts_with("--hud-preview=")) {
      // 14 is the length of "--hud-preview=", and the other offsets count their prefixes likewise;
      // change them together. Only emptiness is refused here, as the stage name is checked later.
      options.hudPreview = argument.substr(14);
      if (options.hudPreview.empty()) {
        engine::Log::Error("--hud-preview needs a stage: begin, turn, winner, stalemate or message");
        return std::nullopt;
      }
    } else if (a.starts_with("--tutorial-step=")) {
      options.tutorialStep = argument.substr(16);
      if (options.tutorialStep.empty()) {
        engine::Log::Error("--tutorial-step needs the step of a prompt: 1 to 16, 3a, 3b, 3c or 10a");
        return std::nullopt;
      }
    } else if (a.starts_with("--seed=")) {
      // Parsed into a local because the option is an optional: seed 0 is a valid choice, distinct
      // from no seed. Being unsigned, it refuses "-1".
      std::uint64_t seed = 0;
      if (!ParseNumber(a.substr(7), seed)) {
        engine::Log::Error("--seed needs a whole number from 0 to 18446744073709551615: " + argument);
        return std::nullopt;
      }
      options.seed = seed;
    } else if (a.starts_with("--frames=")) {
      // Refusing 0 keeps it free to mean a run without a frame limit.
      if (!ParseNumber(a.substr(9), options.frames) || options.frames < 1) {
        engine::Log::Error("--frames needs a whole number of frames above 0: " + argument);
        return std::nullopt;
      }
    } else if (a.starts_with("--screenshot=")) {
      options.screenshot = argument.substr(13);
      if (options.screenshot.empty()) {
        engine::Log::Error("--screenshot needs a file name");
        return std::nullopt;
      }
    } else if (a.starts_with("--quality=")) {
      int quality = -1;
      if (!ParseNumber(a.substr(10), quality) || quality < engine::GraphicsQuality::LOWEST ||
          quality > engine::GraphicsQuality::HIGHEST) {
        engine::Log::Error("--quality needs a level from 0 (very low) to 4 (very high): " + argument);
        return std::nullopt;
      }
      options.quality = quality;
    } else if (a.starts_with("--size=")) {
      std::string_view size = a.substr(7);
      size_t x = size.find('x');
      // For "1280x720" the x is at 4, giving "1280" and "720". The missing x must be tested first,
      // since npos + 1 wraps to 0 and would read the whole text as the height. A second x, as in
      // "64x64x2", stays in the height and fails there.
      if (x == std::string_view::npos || !ParseNumber(size.substr(0, x), options.width) ||
          !ParseNumber(size.substr(x + 1), options.height) || options.width < MIN_SIZE || options.height < MIN_SIZE ||
          options.width > MAX_SIZE || options.height > MAX_SIZE) {
        engine::Log::Error("--size needs WIDTHxHEIGHT, each 64 to 16384: " + argument);
        return std::nullopt;
      }
    } else if (a.starts_with("--join=")) {
      std::string_view address = a.substr(7);
      // "host:9000" splits into "host" and 9000; without a colon the default port stays. "host:"
      // fails on its empty port, and ":9000" on the empty host below.
      const std::size_t colon = address.rfind(':');
      if (colon != std::string_view::npos) {
        int port = 0;
        if (!ParseNumber(address.substr(colon + 1), port) || port < 1 || port > 65535) {
          engine::Log::Error("--join needs HOST or HOST:PORT with a port from 1 to 65535: " + argument);
          return std::nullopt;
        }
        options.joinPort = static_cast<std::uint16_t>(port);
        address = address.substr(0, colon);
      }
      options.joinHost = std::string(address);
      if (options.joinHost.empty()) {
        engine::Log::Error("--join needs the address of a game server: " + argument);
        return std::nullopt;
      }
    } else if (a == "--host" || a.starts_with("--host=")) {
      options.host = true;
      if (a.starts_with("--host=")) {
        int port = 0;
        if (!ParseNumber(a.substr(7), port) || port < 1 || port > 65535) {
          engine::Log::Error("--host takes a port from 1 to 65535: " + argument);
          return std::nullopt;
        }
        options.hostPort = static_cast<std::uint16_t>(port);
      }
    } else if (a.starts_with("--rounds=")) {
      // The upper limit matters beyond this check: the listen server narrows the number to 8 bits
      // when it sends the rules.
      if (!ParseNumber(a.substr(9), options.rounds) || options.rounds < 1 || options.rounds > 255) {
        engine::Log::Error("--rounds needs a number of rounds from 1 to 255: " + argument);
        return std::nullopt;
      }
    } else if (a == "--autopilot") {
      options.autopilot = true;
    } else if (a.starts_with("--name=")) {
      options.name = argument.substr(7);
      if (options.name.empty() || options.name.size() > 64) {
        engine::Log::Error("--name needs a name of 1 to 64 characters: " + argument);
        return std::nullopt;
      }
    } else if (a.starts_with("--time-scale=")) {
      // Written as a negated range so that "nan", which from_chars accepts, is refused too: every
      // comparison with NaN is false.
      if (!ParseNumber(a.substr(13), options.timeScale) || !(options.timeScale >= 0.1f && options.timeScale <= 100)) {
        engine::Log::Error("--time-scale needs a number from 0.1 to 100: " + argument);
        return std::nullopt;
      }
    } else {
      // Launchers add arguments of their own; they are no reason not to start.
      engine::Log::Warning("Unknown argument ignored: " + argument);
    }
  }
  // A screenshot is taken at the end of a counted run.
  if (!options.screenshot.empty() && options.frames == 0) options.frames = 30;
  if (options.sandbox && !options.hudPreview.empty()) {
    engine::Log::Error("--sandbox and --hud-preview are different scenes: choose one");
    return std::nullopt;
  }
  if (!options.tutorialStep.empty() && (options.sandbox || !options.hudPreview.empty())) {
    engine::Log::Error("--tutorial-step opens the tutorial: it cannot go with --sandbox or --hud-preview");
    return std::nullopt;
  }
  if (options.headless && !options.hudPreview.empty()) {
    engine::Log::Error("--hud-preview shows the battle screen: it cannot go with --headless");
    return std::nullopt;
  }
  if (options.headless && !options.screenshot.empty()) {
    engine::Log::Error("--screenshot needs a window: it cannot go with --headless");
    return std::nullopt;
  }
  if (options.autopilot && options.joinHost.empty()) {
    engine::Log::Error("--autopilot plays a joined match: it needs --join");
    return std::nullopt;
  }
  // The --join named in the message is not tested here: with --autopilot already refused, the last
  // check below catches it. Likewise --hud-preview has already failed against the required
  // --headless.
  if (options.host && (!options.headless || options.autopilot || options.sandbox || !options.tutorialStep.empty())) {
    engine::Log::Error("--host runs a listen server with no window: it needs --headless, and no --autopilot, --join, "
                       "--sandbox or --tutorial-step");
    return std::nullopt;
  }
  if (options.rounds > 0 && !options.host && !options.autopilot) {
    engine::Log::Error("--rounds sets the rounds the lobby's host starts with: it needs --host or --autopilot");
    return std::nullopt;
  }
  if (!options.joinHost.empty() && !options.autopilot) {
    engine::Log::Error("--join is for the autopilot; players join from the main menu");
    return std::nullopt;
  }
  return options;
}

}  // namespace game
