#pragma once
// The headless listen server: this device hosts a game with its own player, whom no one
// plays (its turns run out). It sets the match's rounds, declares ready, starts the match
// once two other players are in and ready and the lobby has settled, builds the battlefield
// when the server starts it, and is done a moment after the match is over, so that the
// last results reach the other players.
#include <cstdint>

#include "engine/time.h"
#include "net/session/lobby_pilot.h"
#include "net/session/network_match.h"

namespace game {

class ListenHost {
 public:
  static constexpr int OTHER_PLAYERS = 2;
  // How long the server stays after the match, in real seconds.
  static constexpr double END_SECONDS = 3.0;

  // `rounds` above 0 replaces the standard rules' rounds.
  ListenHost(net::NetworkMatch& network, const engine::Clock& clock, int rounds);

  // Once per frame, after the network's update.
  void Step();
  bool Done() const { return done; }
  // 0 when the match was played to its end, 1 when the game ended before.
  int ExitCode() const { return matchOver ? 0 : 1; }

 private:
  net::NetworkMatch& network;
  const engine::Clock& clock;
  int rounds;
  bool rulesSent = false;
  bool battlefieldLoaded = false;
  net::LobbyPilot lobby;
  bool matchOver = false;
  double endedAt = 0;
  bool done = false;
};

}  // namespace game
