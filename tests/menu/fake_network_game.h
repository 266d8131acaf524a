#pragma once
// A networked game that records what the menus asked of it and answers as told, with the
// room it is in while connected.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/game_room.h"
#include "foundation/network_game.h"

namespace menu {

// A room as the client sees it, keeping every request.
struct FakeRoom : foundation::GameRoom {
  bool hosting = false, lobbyHost = false, started = false;
  int own = 1;
  std::vector<net::PlayerData> players;
  foundation::GameRules rules;
  std::vector<net::Packet> sent;

  bool Hosting() const override { return hosting; }
  bool LobbyHost() const override { return lobbyHost; }
  int OwnConnection() const override { return own; }
  const std::vector<net::PlayerData>& Players() const override { return players; }
  const foundation::GameRules& Rules() const override { return rules; }
  std::string Address() const override { return "10.0.0.2:8888"; }
  bool MatchStarted() const override { return started; }
  void SendToServer(const net::Packet& packet) override { sent.push_back(packet); }

  // Players numbered from 0 in list order, ready or not.
  void Seat(const std::vector<bool>& ready) {
    players.clear();
    for (bool each : ready) {
      net::PlayerData player;
      player.connectionId = static_cast<std::uint8_t>(players.size());
      player.playerId = "P" + std::to_string(players.size());
      player.ready = each;
      players.push_back(player);
    }
  }
  std::vector<foundation::Enums::PacketType> Kinds() const {
    std::vector<foundation::Enums::PacketType> kinds;
    for (const net::Packet& packet : sent) kinds.push_back(packet.packetType);
    return kinds;
  }
};

struct FakeNetworkGame : foundation::NetworkGame {
  std::string hostAnswer, joinAnswer;
  bool connected = false;
  std::vector<std::string> calls;

  std::string Host() override {
    calls.push_back("host");
    return hostAnswer;
  }
  std::string Join(const std::string& host, std::uint16_t port) override {
    calls.push_back("join " + host + ":" + std::to_string(port));
    return joinAnswer;
  }
  bool Connected() const override { return connected; }
  void Disconnect() override { calls.push_back("disconnect"); }
  foundation::GameRoom* Room() override { return connected ? &room : nullptr; }
  std::string TakeLeaveReason() override { return std::exchange(leaveReason, std::string()); }

  FakeRoom room;
  std::string leaveReason;
};

}  // namespace menu
