// How fast a battlefield's physics runs headless: a full frame with eight wheeled tanks on
// the 513 x 513 terrain, a ray cast down onto that terrain, and digging a crater.
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/rigid_body.h"
#include "engine/terrain_data.h"
#include "engine/wheel_collider.h"

namespace {

using namespace engine;

// Returns the same terrain data the collider was given, so DigCraterAndCast can reshape the ground
// through it. It creates a game object, so the engine is started first.
std::shared_ptr<TerrainData> Battlefield() {
  auto terrain = std::make_shared<TerrainData>();
  terrain->SetHeightmapResolution(513);
  terrain->size = {200, 100, 200};
  std::vector<float> heights(513 * 513);
  // Heights are fractions of size.y, stored row by row along x: 0.2 plus or minus 0.02 of 100
  // gives hills between 18 and 22.
  for (int z = 0; z < 513; ++z)
    for (int x = 0; x < 513; ++x) heights[z * 513 + x] = 0.2f + 0.02f * std::sin(x * 0.05f) * std::cos(z * 0.04f);
  terrain->SetHeights(0, 0, 513, 513, heights);
  GameObject::Create("terrain")->AddComponent<HeightfieldCollider>(terrain);
  return terrain;
}

void AddTank(Vector3 position) {
  GameObject* tank = GameObject::Create("tank");
  tank->transform().localPosition = position;
  tank->AddComponent<RigidBody>().mass = 1000;
  tank->AddComponent<BoxCollider>().size = {2, 0.6f, 3};
  for (Vector3 corner : {Vector3{-1, -0.2f, 1.2f}, Vector3{1, -0.2f, 1.2f}, Vector3{-1, -0.2f, -1.2f},
                         Vector3{1, -0.2f, -1.2f}}) {
    GameObject* wheel = GameObject::Create("wheel");
    wheel->transform().SetParent(&tank->transform(), false);
    wheel->transform().localPosition = corner;
    wheel->AddComponent<WheelCollider>().motorTorque = 300;
  }
}

void FrameWithEightTanks(benchmark::State& state) {
  Engine::Start(EngineOptions::Simulated());
  Battlefield();
  // The row runs from x = 30 to 30 + 7 * 18 = 156, inside the 200 wide terrain, and starts at
  // height 30, above the highest hills.
  for (int i = 0; i < 8; ++i) AddTank({30.0f + i * 18, 30, 100});
  Engine::TickFor(1);
  for (auto _ : state) Engine::Tick();
  Engine::Shutdown();
}
BENCHMARK(FrameWithEightTanks);

void RaycastOntoTerrain(benchmark::State& state) {
  Engine::Start(EngineOptions::Simulated());
  Battlefield();
  RaycastHit hit;
  for (auto _ : state) {
    // From 120, a ray of length 200 reaches past the lowest ground, and the margin of 1 keeps it
    // off the terrain's edges.
    Vector3 origin{Random::Range(1.0f, 199.0f), 120, Random::Range(1.0f, 199.0f)};
    benchmark::DoNotOptimize(Physics::Raycast(origin, {0, -1, 0}, 200, hit));
  }
  Engine::Shutdown();
}
BENCHMARK(RaycastOntoTerrain);

void DigCraterAndCast(benchmark::State& state) {
  Engine::Start(EngineOptions::Simulated());
  auto terrain = Battlefield();
  std::vector<float> crater(21 * 21, 0.1f);
  for (auto _ : state) {
    // A corner of at most 490 plus 21 samples ends at 511, within the heightmap's 513. The patch
    // is set to 0.1, a height of 10, so digging the same spot again makes it no deeper.
    terrain->SetHeights(Random::Range(0, 490), Random::Range(0, 490), 21, 21, crater);
    benchmark::DoNotOptimize(Physics::Raycast({100, 120, 100}, {0, -1, 0}, 200));
  }
  Engine::Shutdown();
}
BENCHMARK(DigCraterAndCast);

}  // namespace
