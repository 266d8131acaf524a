// Tank physics speed: eight tanks of the four models on the generated battlefield, four of
// them standing and four driving in circles. One frame of 0.02 s holds exactly one physics
// step, so a frame's time is a physics step with everything the tanks do around it;
// PhysicsStepOnly times the world's step alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "battlefield/tank/tank.h"
#include "battlefield/tank/tank_templates.h"
#include "battlefield/terrain/battlefield_terrain.h"
#include "battlefield/terrain/terrain_builder.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/terrain_data.h"
#include "engine/time.h"
#include "foundation/constants.h"

namespace {

constexpr float STEP = 0.02f;
constexpr int TANKS = 8;

class Battlefield {
 public:
  Battlefield() {
    engine::EngineOptions options = engine::EngineOptions::Simulated(7);
    options.fixedFrameTime = STEP;
    engine::Engine::Start(options);
    battlefield::TankTemplates::Register();
    auto* terrain = battlefield::TerrainBuilder::Generate();
    const engine::TerrainData& data = *terrain->Data();
    for (int i = 0; i < TANKS; ++i) {
      float angle = 2 * engine::PI * i / TANKS;
      float x = 100 + 40 * std::cos(angle), z = 100 + 40 * std::sin(angle);
      engine::Vector3 at{x, data.position.y + data.GetHeight(x, z) + 1.5f, z};
      const auto& model = foundation::Constants::tankModels[i % foundation::Constants::tankModels.size()];
      engine::GameObject* object = engine::Resources::Instantiate(std::string(foundation::Constants::TANKS) + model.Model(),
                                                                  at, engine::Quaternion::Euler(0, angle * engine::RAD_TO_DEG, 0));
      tanks_.push_back(object->GetComponent<battlefield::Tank>());
    }
    // Land and settle before measuring.
    engine::Engine::TickFor(3);
  }
  ~Battlefield() { engine::Engine::Shutdown(); }

  // Shown beside the times, so a run where the tanks fell through the ground stands out.
  int OnGround() const {
    int count = 0;
    for (const battlefield::Tank* tank : tanks_) count += tank->OnGround() ? 1 : 0;
    return count;
  }

  // The odd tanks drive round in circles; the even ones stand.
  void Drive() {
    for (int i = 1; i < TANKS; i += 2) {
      tanks_[i]->gas = tanks_[i]->gasoline;
      tanks_[i]->Move(1, 1);
    }
  }

 private:
  std::vector<battlefield::Tank*> tanks_;
};

void EightTanksFrame(benchmark::State& state) {
  Battlefield field;
  for (auto _ : state) {
    field.Drive();
    engine::Engine::Tick();
  }
  state.counters["tanks_on_ground"] = field.OnGround();
}
BENCHMARK(EightTanksFrame)->Unit(benchmark::kMillisecond);

void PhysicsStepOnly(benchmark::State& state) {
  Battlefield field;
  for (auto _ : state) {
    field.Drive();
    engine::Physics::Simulate(STEP);
  }
  state.counters["tanks_on_ground"] = field.OnGround();
}
BENCHMARK(PhysicsStepOnly)->Unit(benchmark::kMillisecond);

}  // namespace
