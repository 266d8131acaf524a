#pragma once
// What the menus ask of a networked game: host one on this device, or join one by address.
// The game server and client implement it; the menus are handed one and only call it.
#include <cstdint>
#include <string>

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
  // Gives up a connection or an attempt at one.
  virtual void Disconnect() = 0;
};

}  // namespace foundation
