#pragma once
// What the sequencer asks of the game server while this machine serves a networked match.
// The game server installs these; a local game leaves them empty and none is called.
#include <functional>

namespace match {

struct MatchServer {
  // Every client has reported the current shot finished.
  static inline std::function<bool()> projectilesDone;
  // The tanks of the round have landed; the first turn begins.
  static inline std::function<void()> tanksOnGround;
  // The last round is over: the server's state becomes End.
  static inline std::function<void()> matchOver;
  // A dedicated server saves its players' online records after each round.
  static inline std::function<void(bool matchOver)> saveOnlineRecords;

  static void Reset() {
    projectilesDone = nullptr;
    tanksOnGround = nullptr;
    matchOver = nullptr;
    saveOnlineRecords = nullptr;
  }
};

}  // namespace match
