#pragma once
// A player with no one at the device: joins a game server, names itself, declares ready
// and plays the match through the very packets a player's device sends (readiness, map
// requests, stage reports, aim and power, fire requests, finished shots and shopping).
// It does not build the battlefield: it follows the server's turn state, keeps its tank's
// aim and draws each shot's power from a seeded generator. Tests, soak runs and bot
// matches use it.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/time.h"
#include "net/records/client_input_data.h"
#include "net/records/player_data.h"
#include "net/session/autopilot_shopper.h"
#include "net/session/client_match.h"
#include "net/session/game_client.h"

namespace net {

class Autopilot final : public ClientMatch {
 public:
  enum class Outcome { Playing, MatchOver, Kicked, CutOff };

  // How long it thinks before acting, in match seconds.
  static constexpr double THINK_SECONDS = 0.5;
  // How long the lobby must stay as it is before the host among the bots starts, in real
  // seconds.
  static constexpr double SETTLE_SECONDS = 1.0;

  Autopilot(GameClient& client, const engine::Clock& clock, float timeScale, std::uint64_t seed);

  // Once per loop, after the client's Update.
  void Step();
  Outcome Result() const;
  // The players as the last round's results gave them, in the server's order.
  const std::vector<PlayerData>& Standing() const { return standing; }

  void MatchStarted() override;
  void Receive(const Packet& packet) override;

 private:
  bool Due(double& at) const;
  void PlayTurn(const Packet& packet);

  GameClient& client;
  const engine::Clock& clock;
  double thinkSeconds;
  std::mt19937_64 random;
  bool readySent = false;
  bool startSent = false;
  std::size_t lobbySize = 0;
  double lobbyChangedAt = 0;
  bool awaitingMap = false;
  double mapRequestAt = 0;
  double fireAt = -1;
  ClientInputData pose;
  int roundsSeen = 0;
  bool over = false;
  std::vector<PlayerData> standing;
  AutopilotShopper shopper;
};

// One line of the players' names, money and rounds won, as the server and every client
// print it at the end of a match so that they can be compared.
std::string StandingText(const std::vector<PlayerData>& players);

}  // namespace net
