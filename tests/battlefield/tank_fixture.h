#pragma once
// A headless battlefield with two players in their first round, and tanks built from the
// shipped templates on the fixture's world, whose session is a fake one (local play unless
// a test gives it another role).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battlefield/items/ordnance_components.h"
#include "battlefield/projectiles/world.h"
#include "battlefield/tank/tank.h"
#include "battlefield/tank/tank_templates.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "foundation/constants.h"
#include "foundation/game_info.h"
#include "foundation/player.h"
#include "tests/fake_session.h"

namespace battlefield {

class TankFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineOptions options = engine::EngineOptions::Simulated();
    options.fixedFrameTime = frameTime;
    engine::Engine::Start(options);
    TankTemplates::Register();
    RegisterOrdnanceComponents();
    foundation::GameInfo::Reset();
    owner = AddPlayer("Owner", foundation::Constants::ColorSwatch[0]);
    other = AddPlayer("Other", foundation::Constants::ColorSwatch[1]);
    foundation::GameInfo::SetRounds(1);
  }
  void TearDown() override {
    engine::Engine::Shutdown();
    foundation::GameInfo::Reset();
  }

  // Seconds per frame; a fixture for slow devices sets it in its constructor.
  float frameTime = 1.0f / 60;

  static std::shared_ptr<foundation::Player> AddPlayer(const std::string& name, engine::Color color) {
    auto player = std::make_shared<foundation::Player>();
    player->SetPlayerId(name);
    player->SetPlayerColor(color);
    foundation::GameInfo::players.push_back(player);
    return player;
  }

  // A started tank of the template, owned by `player`, where `position` puts it.
  Tank& Spawn(const std::string& path, const std::shared_ptr<foundation::Player>& player,
              engine::Vector3 position = {0, 50, 0}) {
    engine::GameObject* object = engine::Resources::Instantiate(path, position, engine::Quaternion::Identity());
    EXPECT_NE(object, nullptr) << path;
    Tank* tank = object ? object->GetComponent<Tank>() : nullptr;
    EXPECT_NE(tank, nullptr) << path;
    tank->controllingPlayer = player;
    tank->SetWorld(world);
    engine::Engine::Tick();
    return *tank;
  }
  Tank& Spawn(const std::shared_ptr<foundation::Player>& player) { return Spawn("Tanks/Basic Tank", player); }

  static World InSession(foundation::MatchSession& session) {
    World made;
    made.session = &session;
    return made;
  }

  std::shared_ptr<foundation::Player> owner;
  std::shared_ptr<foundation::Player> other;
  tests::FakeSession session;
  // The battlefield the fixture's tanks are built on, in the fake session.
  World world = InSession(session);
  // Every packet the session was asked to send.
  const std::vector<net::Packet>& sent = session.sent;
};

}  // namespace battlefield
