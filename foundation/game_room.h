#pragma once
// What the lobby and the room's chat ask of the networked game the player is in: the room's
// players as the server lists them, this player's part in it, and the way to the server.
// The game client answers; the menus only read it and send requests through it.
#include <string>
#include <vector>

#include "foundation/game_rules.h"
#include "net/packet.h"
#include "net/records/player_data.h"

namespace foundation {

class GameRoom {
 public:
  virtual ~GameRoom() = default;

  // This device runs the game server: the player hosts the game.
  virtual bool Hosting() const = 0;
  // This player may remove others, change the rules and start the match.
  virtual bool LobbyHost() const = 0;
  // The server's number for this player; -1 until the server has told it.
  virtual int OwnConnection() const = 0;
  virtual const std::vector<net::PlayerData>& Players() const = 0;
  virtual const GameRules& Rules() const = 0;
  // Where the game runs, as the lobby shows it: the server's address and port.
  virtual std::string Address() const = 0;
  // The server has started the match.
  virtual bool MatchStarted() const = 0;
  virtual void SendToServer(const net::Packet& packet) = 0;
};

}  // namespace foundation
