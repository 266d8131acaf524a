#pragma once
// The game server's record of one client, from its connect event until its link ends.
#include <memory>

#include "foundation/enums.h"
#include "foundation/player.h"
#include "net/session/transport.h"

namespace net {

struct Connection {
  int number = 0;
  // The transport the client came through: the host's own client has one of its own.
  Transport* transport = nullptr;
  // May start the match, change the rules and remove players.
  bool host = false;
  // False once the client dropped out of a running match; its record stays.
  bool connected = true;
  // Takes part in the running match (was in the lobby when it started).
  bool playing = false;
  // Has named itself since connecting.
  bool validPlayer = false;
  // A dedicated server asks a named player's client once for its login token, and takes one
  // answer.
  enum class AccountCheck { NotAsked, Asked, Answered };
  AccountCheck accountCheck = AccountCheck::NotAsked;
  // Told to leave: its requests are ignored, and its link is ended if it does not go.
  bool leaving = false;
  double connectedAt = 0;
  double leavingAt = 0;
  foundation::Enums::ClientState clientState = foundation::Enums::ClientState::LoadingMap;
  // Has reported the current shot finished.
  bool reportedShot = false;
  std::shared_ptr<foundation::Player> player;
};

}  // namespace net
