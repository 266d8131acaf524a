#pragma once
// A player with no one at the device: joins a game server, names itself, declares ready
// and plays the match through the very packets a player's device sends (readiness, map
// requests, stage reports, input reports, power, fire requests, finished shots and
// shopping). It builds each round's battlefield through the match mirror, as a player's
// device does, and plays its own tank with the CPU opponent's aiming. Tests, soak runs and
// bot matches use it.
#include <string>
#include <vector>

#include "engine/time.h"
#include "foundation/enums.h"
#include "match/turn_controllers.h"
#include "net/records/player_data.h"
#include "net/session/autopilot_shopper.h"
#include "net/session/client_match.h"
#include "net/session/game_client.h"
#include "net/session/lobby_pilot.h"
#include "net/session/match_mirror.h"

namespace net {

class Autopilot final : public ClientMatch {
 public:
  enum class Outcome { Playing, MatchOver, Kicked, CutOff };

  // The players the host among the bots waits for before it starts.
  static constexpr std::size_t MINIMUM_PLAYERS = 2;
  // How well its tank aims: the CPU opponent's best, so that rounds are won, not drawn.
  static constexpr foundation::Enums::CPULevel LEVEL = foundation::Enums::CPULevel::Hard;

  // `timeScale` speeds the match's seconds up; `rounds` above 0: the match's rounds, set
  // should it be the lobby's host.
  Autopilot(GameClient& client, const engine::Clock& clock, float timeScale = 1, int rounds = 0);

  // The drivers of the battlefield's tanks on the autopilot's device: the CPU opponent on
  // its own tank, reporting its driving and aiming as a player's controls do; nothing on
  // the others, which follow the server.
  static match::TurnControllers Drivers();

  // Once per loop, after the client's Update.
  void Step();
  Outcome Result() const;

  void MatchStarted() override;
  void Receive(const Packet& packet) override;

 private:
  void PlayLobby();
  // The between-round scene has been entered.
  void EnterShop();

  GameClient& client;
  MatchMirror mirror;
  int rounds;
  LobbyPilot lobby;
  int scene = -1;
  // The players as the last round's results gave them, in the server's order.
  std::vector<PlayerData> standing;
  AutopilotShopper shopper;
};

// One line of the players' names, money and rounds won, as the server and every client
// print it at the end of a match so that they can be compared.
std::string StandingText(const std::vector<PlayerData>& players);

}  // namespace net
