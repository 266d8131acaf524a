/*
 * Drops one wreck per tank model just above the generated hills, runs the simulation and checks
 * that the bodies have gone to sleep.
 */
#include <cmath>
#include <string>

#include "battlefield/terrain/battlefield_terrain.h"
#include "battlefield/terrain/terrain_builder.h"
#include "engine/rigid_body.h"
#include "engine/terrain_data.h"
#include "tank_fixture.h"

namespace battlefield {
namespace {

class TankWreckTest : public TankFixture {};

// A wreck left awake rocks on the terrain's triangles and is contact-tested every step for
// the rest of the round.
TEST_F(TankWreckTest, WrecksComeToRestOnTheHills) {
  const engine::TerrainData& data = *TerrainBuilder::Generate()->Data();
  std::vector<engine::RigidBody*> wrecks;
  int i = 0;
  for (const auto& model : foundation::Constants::tankModels) {
    // Spreads the wrecks evenly on a circle of radius 40 around (100, 100); four models would
    // stand at 0, 90, 180 and 270 degrees. i is raised here, so the yaw below is already 30
    // degrees for the first wreck.
    float angle = 2 * engine::PI * static_cast<float>(i++) / static_cast<float>(foundation::Constants::tankModels.size());
    float x = 100 + 40 * std::cos(angle), z = 100 + 40 * std::sin(angle);
    // GetHeight is relative to the terrain's own position, so that y is added before the drop
    // height of 1.5.
    engine::Vector3 at{x, data.position.y + data.GetHeight(x, z) + 1.5f, z};
    engine::GameObject* wreck = engine::Resources::Instantiate("Wrecks/" + std::string(model.Model()), at,
                                                               engine::Quaternion::Euler(0, 30.0f * i, 0));
    ASSERT_NE(wreck, nullptr) << model.Model();
    wrecks.push_back(wreck->GetComponent<engine::RigidBody>());
  }
  engine::Engine::TickFor(8);
  for (engine::RigidBody* wreck : wrecks) {
    ASSERT_NE(wreck, nullptr);
    EXPECT_TRUE(wreck->IsSleeping()) << wreck->gameObject().name;
  }
}

}  // namespace
}  // namespace battlefield
