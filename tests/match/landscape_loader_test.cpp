/*
 * Loads the landscapes the match offers, then altered copies of one of them, and checks the
 * loader's result against the scene, the world's handles and the log. A successful load gives a
 * terrain with spawn markers as its children and a trigger box named "Bounds"; a failed one gives
 * null and an error in the log. Objects are looked up by name or type across the whole engine, so
 * what one load made has to be gone before the next is judged. The altered maps live in a
 * temporary assets folder, which is swapped in after the engine starts and swapped out before it
 * shuts down.
 */
#include "match/landscape_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "battlefield/projectiles/world.h"
#include "battlefield/terrain/battlefield_terrain.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "match/match_scenes.h"
#include "match_fixture.h"

namespace match {
namespace {

using Landscapes = MatchFixture;

TEST_F(Landscapes, EveryLandscapeHasEightSpawnsOnItsGroundAndABattlefieldVolume) {
  for (const std::string& path : MatchScenes::Landscapes()) {
    SCOPED_TRACE(path.empty() ? "generated" : path);
    battlefield::World world;
    battlefield::BattlefieldTerrain* terrain = LandscapeLoader::Load(path, world);
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(world.terrain.Get(), terrain);
    EXPECT_GE(LandscapeLoader::CountSpawns(*terrain), LandscapeLoader::MIN_SPAWNS);
    const engine::TerrainData& data = *terrain->Data();
    // The terrain's children are the spawn markers. GetHeight is relative to the terrain's base,
    // so data.position.y is added before comparing with a marker's world height.
    for (const engine::Transform* marker : terrain->transform().Children()) {
      const engine::Vector3 at = marker->Position();
      EXPECT_GE(at.x, data.position.x);
      EXPECT_LE(at.x, data.position.x + data.size.x);
      EXPECT_NEAR(at.y, data.position.y + data.GetHeight(at.x, at.z), 0.01f);
    }
    engine::GameObject* bounds = engine::GameObject::Find("Bounds");
    ASSERT_NE(bounds, nullptr);
    EXPECT_TRUE(bounds->GetComponent<engine::BoxCollider>()->isTrigger);
    EXPECT_EQ(world.bounds.Get(), bounds->GetComponent<engine::BoxCollider>());
    // The next pass looks up "Bounds" by name, so this pass's terrain and volume are destroyed and
    // a frame is run before another landscape loads.
    engine::Object::Destroy(&terrain->gameObject());
    engine::Object::Destroy(bounds);
    engine::Engine::Tick();
  }
}

// The searches run without a frame in between, so a map that can't be read must not leave even a
// half-built object waiting to be destroyed.
TEST_F(Landscapes, AMissingMapLeavesNothingBehind) {
  engine::LogCapture log;
  battlefield::World world;
  EXPECT_EQ(LandscapeLoader::Load("Maps/Nowhere", world), nullptr);
  EXPECT_FALSE(world.terrain);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "did not load"));
  EXPECT_EQ(engine::GameObject::Find("Bounds"), nullptr);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<battlefield::BattlefieldTerrain>(), nullptr);
}

// Copies of the hills with a changed size or changed spawn markers, in an assets folder of
// their own.
class DamagedLandscapes : public MatchFixture {
 protected:
  // The map's JSON is parsed and kept in memory but not written to the new folder, so "Maps/Hills"
  // is incomplete until a test calls WriteHills. The original folder has to be remembered before
  // it is replaced, as TearDown needs it.
  void SetUp() override {
    MatchFixture::SetUp();
    namespace fs = std::filesystem;
    original = engine::Resources::AssetsFolder();
    // The process id keeps test processes that run side by side out of each other's folder;
    // remove_all clears what an earlier run with the same id may have left.
    folder = fs::temp_directory_path() / ("zarkol-maps-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "Maps");
    fs::copy(original / "TerrainLayers", folder / "TerrainLayers", fs::copy_options::recursive);
    fs::copy_file(original / "Maps" / "Hills.r16", folder / "Maps" / "Hills.r16");
    std::ifstream in(original / "Maps" / "Hills.json");
    hills = nlohmann::json::parse(in);
    engine::Resources::SetAssetsFolder(folder);
  }
  void TearDown() override {
    engine::Resources::SetAssetsFolder(original);
    std::filesystem::remove_all(folder);
    MatchFixture::TearDown();
  }
  // The hills with `change` applied, as "Maps/Hills".
  void WriteHills(const std::function<void(nlohmann::json&)>& change) {
    // Starting from a copy of the untouched map keeps changes from adding up across calls. The
    // stream is a temporary, so the file is closed before the cache is cleared and the next Load
    // reads the new text.
    nlohmann::json map = hills;
    change(map);
    std::ofstream(folder / "Maps" / "Hills.json") << map.dump();
    engine::Resources::ClearCache();
  }

  std::filesystem::path original, folder;
  nlohmann::json hills;
};

TEST_F(DamagedLandscapes, NoAreaOrTooFewSpawnsOnTheGroundLoadsNothing) {
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> change;
    const char* logged;
  };
  // Moves the first `count` markers to x = 500 with second coordinates -40, -41 and so on, so they
  // are off the ground yet distinct.
  auto offTheEdge = [](int count) {
    return [count](nlohmann::json& map) {
      for (int i = 0; i < count; ++i) map["spawns"][i] = {500.0, -40.0 - i};
    };
  };
  // Three of ten markers off the edge leave seven, one short of the minimum of eight.
  for (const Case& c : {Case{"zero size", [](nlohmann::json& map) { map["size"] = {0, 100, 0}; }, "no ground"},
                        Case{"three spawns off", offTheEdge(3), "spawn markers"}}) {
    SCOPED_TRACE(c.name);
    WriteHills(c.change);
    engine::LogCapture log;
    battlefield::World world;
    EXPECT_EQ(LandscapeLoader::Load("Maps/Hills", world), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
    // A frame runs first, so that a terrain the failed load made and then destroyed is not found
    // by the search.
    engine::Engine::Tick();
    EXPECT_EQ(engine::GameObject::FindObjectOfType<battlefield::BattlefieldTerrain>(), nullptr);
  }

  // Ten markers with two off the edge still leave eight for a full match.
  WriteHills(offTheEdge(2));
  engine::LogCapture log;
  battlefield::World world;
  battlefield::BattlefieldTerrain* terrain = LandscapeLoader::Load("Maps/Hills", world);
  ASSERT_NE(terrain, nullptr);
  EXPECT_EQ(LandscapeLoader::CountSpawns(*terrain), LandscapeLoader::MIN_SPAWNS);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Spawn1 lies off the landscape"));
}

}  // namespace
}  // namespace match
