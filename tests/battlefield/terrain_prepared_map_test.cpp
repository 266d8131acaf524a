/*
 * Loads the prepared maps through PreparedMap and checks the terrain that results: its heights
 * against the stored ones, its collider, and the position, slope and spacing of its spawn markers.
 * Two further tests leave the shipped maps aside, one sending heights through encoding and
 * decoding, the other loading damaged maps written to a temporary folder. The tests share the
 * engine and its assets folder, so the fixture starts a simulated engine before a test and puts
 * both back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battlefield/terrain/battlefield_terrain.h"
#include "battlefield/terrain/prepared_map.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/terrain_data.h"
#include "engine/transform.h"

namespace battlefield {
namespace {

class TerrainPreparedMap : public ::testing::Test {
 protected:
  void SetUp() override { engine::Engine::Start(engine::EngineOptions::Simulated()); }
  void TearDown() override {
    // The assets folder is global and BrokenMapIsLoggedAndBuildsNothing redirects it. Restoring it
    // here rather than in that test means it happens even when an assertion ends the test early.
    engine::Engine::Shutdown();
    engine::Resources::SetAssetsFolder(ZARKOL_ASSETS_DIR);
  }
};

TEST_F(TerrainPreparedMap, EveryMapLoadsItsStoredHeightsAndEnoughSpawns) {
  for (std::string_view path : PreparedMap::PATHS) {
    BattlefieldTerrain* terrain = PreparedMap::Load(path);
    ASSERT_NE(terrain, nullptr) << path;
    const engine::TerrainData& data = *terrain->Data();
    // The file is decoded a second time, apart from the terrain, and compared exactly below, so
    // loading may not resample or rescale the heights. Dereferencing the bytes relies on Load
    // having succeeded just before.
    auto stored = PreparedMap::DecodeHeights(*engine::Resources::ReadBytes(path, ".r16"), data.HeightmapResolution());
    ASSERT_TRUE(stored);
    EXPECT_EQ(data.Heights(), *stored) << path;
    ASSERT_NE(terrain->Collider(), nullptr);

    int spawns = 0;
    for (engine::Transform* child : terrain->transform().Children()) {
      // Searching backwards from position 0 can match only at the start of the name, which makes
      // this a prefix test: "Spawn 3" counts, "Old Spawn" does not.
      if (child->gameObject().name.rfind("Spawn", 0) != 0) continue;
      ++spawns;
      engine::Vector3 at = child->Position();
      EXPECT_TRUE(at.x > 0 && at.x < data.size.x && at.z > 0 && at.z < data.size.z) << path;
    }
    EXPECT_GE(spawns, PreparedMap::MIN_SPAWNS) << path;
  }
  // Each map says what sky it lies under.
  EXPECT_NE(PreparedMap::Load("Maps/Asteroid")->scenery.skyColors[0], LandscapeScenery().skyColors[0]);
}

// A tank must stand nearly level on every marker, and duels need room between them.
TEST_F(TerrainPreparedMap, SpawnsStandOnLevelGroundWellApartAndAwayFromTheEdges) {
  // Radius, gap and edge are in world units, the slope is in degrees.
  constexpr float TANK_RADIUS = 3, MOST_SLOPE = 8, LEAST_GAP = 30, EDGE = 15;
  for (std::string_view path : PreparedMap::PATHS) {
    SCOPED_TRACE(path);
    BattlefieldTerrain* terrain = PreparedMap::Load(path);
    ASSERT_NE(terrain, nullptr);
    const engine::TerrainData& data = *terrain->Data();
    std::vector<engine::Vector3> spawns;
    for (engine::Transform* child : terrain->transform().Children())
      if (child->gameObject().name.rfind("Spawn", 0) == 0) spawns.push_back(child->Position());
    for (const engine::Vector3& at : spawns) {
      EXPECT_TRUE(at.x >= EDGE && at.x <= data.size.x - EDGE && at.z >= EDGE && at.z <= data.size.z - EDGE)
          << at.x << ", " << at.z;
      // Samples a 13 by 13 grid, from -3 to 3 in steps of 0.5, and drops the points outside the
      // circle. A step of 0.5 is exact in a float, so the loop does reach the rim at 3.
      for (float dx = -TANK_RADIUS; dx <= TANK_RADIUS; dx += 0.5f)
        for (float dz = -TANK_RADIUS; dz <= TANK_RADIUS; dz += 0.5f) {
          if (dx * dx + dz * dz > TANK_RADIUS * TANK_RADIUS) continue;
          // The normal is looked up by fractions of the terrain's size, hence the divisions. Its
          // upward part is the cosine of the slope: 1 is flat, and 8 degrees is about 0.990.
          const float up = data.GetInterpolatedNormal((at.x + dx) / data.size.x, (at.z + dz) / data.size.z).y;
          // Rounding can push the cosine slightly past 1, where acos gives NaN and the comparison
          // would fail on flat ground.
          EXPECT_LT(std::acos(std::clamp(up, -1.0f, 1.0f)) * engine::RAD_TO_DEG, MOST_SLOPE)
              << "at " << at.x + dx << ", " << at.z + dz;
        }
    }
    // Starting b after a visits a pair once and never measures a marker against itself. Height is
    // left out, so markers offset by 18 and 24 are exactly 30 apart and pass.
    for (std::size_t a = 0; a < spawns.size(); ++a)
      for (std::size_t b = a + 1; b < spawns.size(); ++b)
        EXPECT_GE(std::hypot(spawns[a].x - spawns[b].x, spawns[a].z - spawns[b].z), LEAST_GAP) << a << ", " << b;
  }
}

TEST_F(TerrainPreparedMap, HeightsSurviveEncodingToTheSixteenBitStep) {
  // Nine heights fill a 3 by 3 map. -3 and 7 lie outside the stored range and must come back as 0
  // and 1.
  const std::vector<float> heights{0.0f, 1.0f, 0.5f, 12345 / 65535.0f, -3.0f, 7.0f, 0.2f, 0.9999f, 0.33f};
  auto decoded = PreparedMap::DecodeHeights(PreparedMap::EncodeHeights(heights), 3);
  ASSERT_TRUE(decoded);
  // Rounding to the nearest of 65535 steps costs at most half a step. 0.5 is the hardest value,
  // since it falls at 32767.5, midway between two steps.
  for (std::size_t i = 0; i < heights.size(); ++i)
    EXPECT_NEAR((*decoded)[i], std::clamp(heights[i], 0.0f, 1.0f), 0.5f / 65535) << i;
  EXPECT_EQ((*decoded)[3], 12345 / 65535.0f);

  engine::LogCapture log;
  // A 3 by 3 map at two bytes a height needs 18 bytes, so 17 is one short. In the next case the
  // length does agree with the resolution, 0 bytes for 0, and it must still be refused.
  EXPECT_FALSE(PreparedMap::DecodeHeights(std::vector<std::uint8_t>(17), 3));
  EXPECT_FALSE(PreparedMap::DecodeHeights({}, 0));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Map heights"));
}

TEST_F(TerrainPreparedMap, BrokenMapIsLoggedAndBuildsNothing) {
  const auto folder = std::filesystem::temp_directory_path() / "zarkol_terrain_maps";
  std::filesystem::create_directories(folder / "Maps");
  // A resolution of 513 calls for 526338 bytes, and the height file below holds 13. The streams
  // are temporaries, so each file is flushed and closed before Load reads it.
  std::ofstream(folder / "Maps/Short.json") << R"({"name": "Short", "resolution": 513, "layers": ["a", "b", "c"],
                                                  "thresholds": [0.1, 0.2, 0.3], "spawns": []})";
  std::ofstream(folder / "Maps/Short.r16") << "too few bytes";
  std::ofstream(folder / "Maps/NoLayers.json") << R"({"name": "NoLayers", "resolution": 2})";
  // Eight bytes are right for a resolution of 2, so the missing layers are what is wrong with this
  // map.
  std::ofstream(folder / "Maps/NoLayers.r16") << "12345678";
  engine::Resources::SetAssetsFolder(folder);

  engine::LogCapture log;
  for (std::string_view path : {"Maps/Short", "Maps/NoLayers", "Maps/Missing", "../Maps/Hills"})
    EXPECT_EQ(PreparedMap::Load(path), nullptr) << path;
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Map heights"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "three layers"));
  // A failed load must not leave an object named after the map in the scene.
  EXPECT_EQ(engine::GameObject::Find("Short"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("NoLayers"), nullptr);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace battlefield
