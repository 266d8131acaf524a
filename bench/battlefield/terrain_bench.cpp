// Terrain speed: generating the Normal battlefield (heights and weight map) and digging one
// crater of radius 5 with everything that follows it (heights, collider, drawn patch).
// Run with --benchmark_repetitions=N for the median.
#include <benchmark/benchmark.h>

#include "battlefield/terrain/battlefield_terrain.h"
#include "battlefield/terrain/terrain_builder.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/terrain_data.h"
#include "foundation/my_engine.h"

namespace {

using battlefield::TerrainBuilder;

engine::TerrainData NormalSizedData() {
  engine::TerrainData data;
  data.SetHeightmapResolution(TerrainBuilder::HEIGHT_SAMPLES);
  data.SetAlphamapSize(TerrainBuilder::ALPHAMAP_RESOLUTION, 3);
  TerrainBuilder::ResizeTerrain(data, TerrainBuilder::WIDTH, TerrainBuilder::LENGTH, TerrainBuilder::HEIGHT);
  return data;
}

void GenerateNormalMap(benchmark::State& state) {
  const TerrainBuilder::TerrainPreset preset(foundation::Enums::TerrainType::Normal);
  engine::TerrainData data = NormalSizedData();
  std::uint64_t seed = 1;
  for (auto _ : state) {
    engine::Random::Seed(seed++);
    TerrainBuilder::Map(data, preset);
    benchmark::DoNotOptimize(data.Alphamaps().data());
  }
}
BENCHMARK(GenerateNormalMap)->Unit(benchmark::kMillisecond);

void NormalHeightMap(benchmark::State& state) {
  const TerrainBuilder::TerrainPreset preset(foundation::Enums::TerrainType::Normal);
  engine::TerrainData data = NormalSizedData();
  std::uint64_t seed = 1;
  for (auto _ : state) {
    engine::Random::Seed(seed++);
    benchmark::DoNotOptimize(TerrainBuilder::HeightMap(data, preset));
  }
}
BENCHMARK(NormalHeightMap)->Unit(benchmark::kMillisecond);

void NormalAlphaMap(benchmark::State& state) {
  const TerrainBuilder::TerrainPreset preset(foundation::Enums::TerrainType::Normal);
  engine::TerrainData data = NormalSizedData();
  engine::Random::Seed(1);
  auto heights = TerrainBuilder::HeightMap(data, preset);
  data.SetHeights(0, 0, heights.columns, heights.rows, heights.values);
  for (auto _ : state) benchmark::DoNotOptimize(TerrainBuilder::AlphaMap(data, preset));
}
BENCHMARK(NormalAlphaMap)->Unit(benchmark::kMillisecond);

// The whole battlefield object: data, collider and the drawn mesh.
void Generate(benchmark::State& state) {
  engine::Engine::Start(engine::EngineOptions::Simulated());
  for (auto _ : state) {
    auto* terrain = TerrainBuilder::Generate();
    state.PauseTiming();
    engine::Object::Destroy(&terrain->gameObject());
    engine::Engine::Tick();
    state.ResumeTiming();
  }
  engine::Engine::Shutdown();
}
BENCHMARK(Generate)->Unit(benchmark::kMillisecond);

void CraterRadius5(benchmark::State& state) {
  engine::Engine::Start(engine::EngineOptions::Simulated());
  auto* terrain = TerrainBuilder::Generate();
  const engine::TerrainData& data = *terrain->Data();
  engine::Mesh& mesh = *terrain->Renderer()->mesh;
  mesh.TakeChanges();
  int spot = 0;
  for (auto _ : state) {
    // Craters on the ground all over the map, so none digs into an already floored hole.
    float x = 10 + (spot * 37) % 180, z = 10 + (spot * 53) % 180;
    ++spot;
    engine::Vector3 point{x, data.GetHeight(x, z), z};
    foundation::MyEngine::TerrainDamage(*terrain->Collider(), point, 5);
    // What the renderer takes for upload.
    benchmark::DoNotOptimize(mesh.TakeChanges());
  }
  engine::Engine::Shutdown();
}
BENCHMARK(CraterRadius5)->Unit(benchmark::kMicrosecond);

}  // namespace
