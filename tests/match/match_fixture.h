#pragma once
// A fresh headless engine with the match's components known and an empty match, played in
// a fake session (local unless a test gives it another role).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "foundation/game_info.h"
#include "foundation/player.h"
#include "foundation/scenes.h"
#include "match/match_scenes.h"
#include "match/turn_controllers.h"
#include "tests/fake_session.h"

namespace match {

class MatchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Start(engine::EngineOptions::Simulated());
    // Tanks stand still unless a test gives them drivers.
    MatchScenes::Install(session, TurnControllers::None());
    foundation::GameInfo::Reset();
    foundation::GameInfo::gameRules = foundation::GameRules();
  }
  void TearDown() override {
    engine::Engine::Shutdown();
    foundation::Scenes::ClearBuilders();
    foundation::GameInfo::Reset();
    foundation::GameInfo::SetError(std::nullopt);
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

  tests::FakeSession session;
};

}  // namespace match
