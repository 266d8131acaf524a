#pragma once
// A fresh headless engine with the match's components known and an empty match.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battlefield/projectiles/match_network.h"
#include "engine/engine.h"
#include "foundation/game_info.h"
#include "foundation/player.h"
#include "foundation/scenes.h"
#include "match/match_scenes.h"
#include "match/match_server.h"
#include "match/turn_controllers.h"

namespace match {

class MatchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Start(engine::EngineOptions::Simulated());
    MatchScenes::Install();
    // Tanks stand still unless a test gives them a driver.
    TurnControllers::human = nullptr;
    TurnControllers::computer = nullptr;
    foundation::GameInfo::Reset();
    foundation::GameInfo::gameRules = foundation::GameRules();
  }
  void TearDown() override {
    engine::Engine::Shutdown();
    foundation::Scenes::ClearBuilders();
    foundation::GameInfo::Reset();
    foundation::GameInfo::SetError(std::nullopt);
    battlefield::MatchNetwork::Reset();
    MatchServer::Reset();
    TurnControllers::human = nullptr;
    TurnControllers::computer = nullptr;
  }

  // Players "P0", "P1", ... with the standard tank, as the set-up makes them.
  static void AddPlayers(int count, bool human = false) {
    for (int i = 0; i < count; ++i) {
      auto player = std::make_shared<foundation::Player>();
      player->SetPlayerId("P" + std::to_string(i));
      player->SetHuman(human);
      player->SetConnectionId(i);
      foundation::GameInfo::players.push_back(player);
    }
  }
};

}  // namespace match
