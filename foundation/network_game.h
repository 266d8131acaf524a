#pragma once
// What the menus ask of a networked game: host one on this device, or join one by address.
// The game server and client implement it; the menus are handed one and only call it.
#include <cstdint>
#include <string>

#include "foundation/game_room.h"

namespace foundation {

class NetworkGame {
 public:
  virtual ~NetworkGame() = default;

  // Starts the game server with this device's client as its own, connected to it in
  // process. Empty when it runs, else the message to show.
  virtual std::string Host() = 0;
  // Starts connecting this device's client to a game server. Empty when the attempt has
  // begun, else the client's message.
  virtual std::string Join(const std::string& host, std::uint16_t port) = 0;
  // The server has taken the connection: the player may enter its room.
  virtual bool Connected() const = 0;
  // Gives up a connection or an attempt at one; a host's game ends for everyone in it.
  virtual void Disconnect() = 0;
  // The room the player is in once connected; none before, and after leaving it.
  virtual GameRoom* Room() = 0;
  // Why the room was left from the other end (a message key, its arguments in braces):
  // removed by the server, the host gone, the link lost. Given once; empty otherwise.
  virtual std::string TakeLeaveReason() = 0;
};

}  // namespace foundation
