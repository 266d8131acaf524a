#pragma once
// A networked game that records what the menus asked of it and answers as told.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/network_game.h"

namespace menu {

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
  foundation::GameRoom* Room() override { return room; }
  std::string TakeLeaveReason() override { return std::exchange(leaveReason, std::string()); }

  foundation::GameRoom* room = nullptr;
  std::string leaveReason;
};

}  // namespace menu
