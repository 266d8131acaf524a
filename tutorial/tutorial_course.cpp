/*
 * Shapes the lesson's landscape from one formula, Height, which gives the ground's world height at
 * a point. BuildTerrain samples it into the height map, then paints grass, gravel and rock from
 * the same heights and from the distance to TRACK. GroundHeight and OnGround evaluate the formula
 * directly instead of asking the terrain, so they need no built terrain, and a change to Height
 * moves the ground and whatever is placed through them together.
 */
#include "tutorial/tutorial_course.h"

#include <algorithm>
#include <cmath>

#include "battlefield/terrain/battlefield_terrain.h"
#include "battlefield/terrain/sample_grid.h"
#include "battlefield/terrain/terrain_builder.h"
#include "engine/game_object.h"
#include "engine/terrain_data.h"

namespace tutorial {
namespace {

using battlefield::TerrainBuilder;

constexpr float HEIGHT = 40;
constexpr float BASE = 6;
// The course's middle and the half-extents of the level ground around it.
constexpr engine::Vector2 MIDDLE{89, 92};
constexpr engine::Vector2 LEVEL{52, 30};
constexpr float HILLS = 16;

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// The track the course follows, painted as gravel: out along +x, the U-turn, and back.
constexpr engine::Vector2 TRACK[] = {{54, 100}, {111, 100}, {115, 97}, {116, 92}, {113, 86},
                                     {106, 84}, {92, 84},   {68, 79}};
constexpr float TRACK_HALF_WIDTH = 2.8f;
// Heights above the level ground where the hills turn to rock.
constexpr float ROCK_FROM = 2, ROCK_RISE = 7;

float Dot(engine::Vector2 a, engine::Vector2 b) { return a.x * b.x + a.y * b.y; }

float DistanceToTrack(engine::Vector2 p) {
  float nearest = 1e9f;
  for (std::size_t i = 0; i + 1 < std::size(TRACK); ++i) {
    engine::Vector2 a = TRACK[i], ab = TRACK[i + 1] - TRACK[i];
    // The clamp keeps the nearest point on the segment, so beyond an end the distance is to that
    // end. Neighbouring points of TRACK must differ, or this divides by zero.
    float t = std::clamp(Dot(p - a, ab) / Dot(ab, ab), 0.0f, 1.0f);
    nearest = std::min(nearest, (p - (a + ab * t)).Magnitude());
  }
  return nearest;
}

// A faint swell on the level ground, and hills rising from its edge.
float Height(float x, float z) {
  float dx = (x - MIDDLE.x) / LEVEL.x, dz = (z - MIDDLE.y) / LEVEL.y;
  // Negative inside the ellipse, where Smooth clamps to 0 and only the swell is left. The hills
  // are fully risen at 0.625, which is 1.625 times the half-extents from the middle.
  float outside = std::sqrt(dx * dx + dz * dz) - 1;
  float swell = 0.4f * std::sin(x * 0.09f) * std::sin(z * 0.13f);
  float hills = HILLS * Smooth(outside * 1.6f) * (0.65f + 0.35f * std::sin(x * 0.07f + 1.3f) * std::cos(z * 0.05f));
  return BASE + swell + hills;
}

}  // namespace

battlefield::BattlefieldTerrain& TutorialCourse::BuildTerrain() {
  engine::GameObject* object = engine::GameObject::Create("TutorialTerrain");
  auto& terrain = object->AddComponent<battlefield::BattlefieldTerrain>();
  const TerrainBuilder::TerrainPreset preset(foundation::Enums::TerrainType::Normal);
  TerrainBuilder::ConfigureTerrain(terrain, preset);
  engine::TerrainData& data = *terrain.Data();
  TerrainBuilder::ResizeTerrain(data, SIZE, SIZE, HEIGHT);

  const int samples = data.HeightmapResolution();
  battlefield::HeightArray heights(samples, samples, 0);
  for (int row = 0; row < samples; ++row)
    for (int column = 0; column < samples; ++column) {
      // Dividing by samples - 1 puts the first and last samples exactly on the edges, 0 and SIZE.
      float x = SIZE * column / (samples - 1), z = SIZE * row / (samples - 1);
      heights(column, row) = Height(x, z) / HEIGHT;
    }
  data.SetHeights(0, 0, heights.columns, heights.rows, heights.values);
  // Grass on the level ground, gravel along the track, rock up the hills.
  const int cells = data.AlphamapResolution();
  battlefield::WeightArray weights(cells, cells);
  for (int row = 0; row < cells; ++row)
    for (int column = 0; column < cells; ++column) {
      float x = SIZE * column / cells, z = SIZE * row / cells;
      float rock = Smooth((Height(x, z) - BASE - ROCK_FROM) / ROCK_RISE);
      // Gravel is full up to 2.8 from the track and gone at 3.8. The factor 1 - rock keeps the
      // three weights adding up to 1 and grass from going negative: on the track with rock at 0.5,
      // gravel is 0.5 and grass 0.
      float track = (1 - Smooth(DistanceToTrack({x, z}) - TRACK_HALF_WIDTH)) * (1 - rock);
      weights(column, row, 0) = 1 - rock - track;
      weights(column, row, 1) = track;
      weights(column, row, 2) = rock;
    }
  data.SetAlphamaps(0, 0, weights.columns, weights.rows, weights.values);
  terrain.Build();
  terrain.scenery.CreateSky();
  terrain.scenery.CreateSun();
  return terrain;
}

float TutorialCourse::GroundHeight(float x, float z) { return Height(x, z); }

engine::Vector3 TutorialCourse::OnGround(engine::Vector2 spot) { return {spot.x, GroundHeight(spot.x, spot.y), spot.y}; }

}  // namespace tutorial
