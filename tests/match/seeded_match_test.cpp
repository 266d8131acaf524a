// A seed and the players' inputs are a match: replaying them gives the same battle, however
// many matches the process played before.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battlefield/items/item.h"
#include "battlefield/tank/tank.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "foundation/game_info.h"
#include "foundation/scenes.h"
#include "match_fixture.h"

namespace match {
namespace {

using foundation::GameInfo;

constexpr std::uint64_t SEED = 2;
constexpr int PLAYERS = 4;
// Two simulated minutes: several turns of aimed shots, craters and damage.
constexpr double SECONDS = 120;

// What is compared between two runs. The lists keep the order in which the tanks and players were
// found, so a changed order counts as a difference too. nextDraw is the generator's next output
// after the match: one random draw more or less shows there even if no tank was affected.
struct Battle {
  std::vector<engine::Vector3> tankPositions;
  std::vector<int> tankHealth;
  std::vector<int> damage;
  std::uint64_t nextDraw = 0;
};

class SeededMatch : public MatchFixture {
 protected:
  // With the standard drivers: the computer players aim and shoot.
  Battle Play() {
    // SetUp has already started an engine and installed the match without drivers, so both are
    // replaced here: a new start with the seed, then builders with the standard controllers.
    // GameInfo is cleared before the round limit and the players are set, and those must be in
    // place before the battlefield loads.
    engine::Engine::Start(engine::EngineOptions::Simulated(SEED));
    foundation::Scenes::ClearBuilders();
    MatchScenes::Install(session);
    foundation::Scenes::Register();
    GameInfo::Reset();
    GameInfo::maxRounds = 1;
    AddPlayers(PLAYERS);
    for (const auto& player : GameInfo::players)
      if (battlefield::Item* weapon = battlefield::Item::Create("Items/BasicProjectile"))
        battlefield::Item::AddItem(*weapon, player->Inventory());
    engine::SceneManager::LoadScene(foundation::Scenes::BATTLEFIELD);
    engine::Engine::TickFor(SECONDS);

    // The results are copied out before the shutdown, because the tanks belong to the running
    // engine.
    Battle battle;
    for (const battlefield::Tank* tank : engine::GameObject::FindObjectsOfType<battlefield::Tank>()) {
      battle.tankPositions.push_back(tank->transform().Position());
      battle.tankHealth.push_back(tank->Health());
    }
    for (const auto& player : GameInfo::players) battle.damage.push_back(player->TotalDamage());
    // Drawn after the last tick, so it reflects the draws made during the match.
    battle.nextDraw = engine::Random::Bits();
    engine::Engine::Shutdown();
    foundation::Scenes::ClearBuilders();
    return battle;
  }
};

TEST_F(SeededMatch, PlaysTheSameTwiceInOneProcess) {
  Battle first = Play();
  ASSERT_EQ(first.tankPositions.size(), static_cast<std::size_t>(PLAYERS));
  int dealt = 0;
  for (int damage : first.damage) dealt += damage;
  // Two matches in which nothing happened would agree trivially, so the first must have dealt some
  // damage before the comparison means anything.
  ASSERT_GT(dealt, 0) << "nobody hit anything: too short to tell";

  // The second match runs in the same process, so state left over from the first would show up as
  // a difference here.
  Battle second = Play();
  EXPECT_EQ(second.tankPositions, first.tankPositions);
  EXPECT_EQ(second.tankHealth, first.tankHealth);
  EXPECT_EQ(second.damage, first.damage);
  EXPECT_EQ(second.nextDraw, first.nextDraw);
}

}  // namespace
}  // namespace match
