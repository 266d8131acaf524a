// The CPU opponent in duels with real shells over real ground: from a tank tilted on a
// slope it still closes in, and its three levels differ as they should.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "battlefield/items/item.h"
#include "battlefield/terrain/battlefield_terrain.h"
#include "engine/collider.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/rigid_body.h"
#include "engine/terrain_data.h"
#include "engine/time.h"
#include "match/cpu/cpu_controller.h"
#include "tests/battlefield/hud_sequencer_fixture.h"

namespace match {
namespace {

using battlefield::Tank;
using engine::Vector3;
using Level = CPUController::Level;

constexpr float FIELD = 400, FIELD_HEIGHT = 200, MIDDLE_HEIGHT = 100;
constexpr int SAMPLES = 129;
constexpr int MOST_SHOTS = 12;

class CPUDuel : public battlefield::SequencerFixture {
 protected:
  // An even plane through (0, MIDDLE_HEIGHT, 0) rising `degrees` towards +x, with the
  // battlefield's bounds around it.
  void Ground(float degrees) {
    auto data = std::make_shared<engine::TerrainData>();
    data->SetHeightmapResolution(SAMPLES);
    data->size = {FIELD, FIELD_HEIGHT, FIELD};
    data->position = {-FIELD / 2, 0, -FIELD / 2};
    rise_ = std::tan(degrees * engine::DEG_TO_RAD);
    std::vector<float> heights;
    for (int z = 0; z < SAMPLES; ++z)
      for (int x = 0; x < SAMPLES; ++x)
        heights.push_back(Height(data->position.x + FIELD * static_cast<float>(x) / (SAMPLES - 1)) / FIELD_HEIGHT);
    data->SetHeights(0, 0, SAMPLES, SAMPLES, heights);
    auto& terrain = engine::GameObject::Create("Terrain")->AddComponent<battlefield::BattlefieldTerrain>(data);
    terrain.Build();
    world.terrain = &terrain;
    engine::GameObject* bounds = engine::GameObject::Create("Bounds");
    bounds->transform().SetPosition({0, FIELD_HEIGHT / 2, 0});
    auto& volume = bounds->AddComponent<engine::BoxCollider>();
    volume.size = {FIELD, FIELD_HEIGHT * 2, FIELD};
    volume.isTrigger = true;
    world.bounds = &volume;
  }
  float Height(float x) const { return MIDDLE_HEIGHT + rise_ * x; }

  // A tank standing on the plane at (x, z), tilted with it, facing `heading` degrees.
  Tank& Place(const std::shared_ptr<foundation::Player>& player, float x, float z, float heading) {
    Vector3 normal = Vector3{-rise_, 1, 0}.Normalized();
    Vector3 facing = engine::Quaternion::AngleAxis(heading, Vector3::Up()) * Vector3::Forward();
    Vector3 forward = engine::ProjectOnPlane(facing, normal).Normalized();
    engine::GameObject* object = engine::Resources::Instantiate(
        "Tanks/Basic Tank", Vector3{x, Height(x), z} + normal * 0.6f, engine::LookRotation(forward, normal));
    Tank* tank = object->GetComponent<Tank>();
    tank->controllingPlayer = player;
    tank->SetWorld(world);
    if (battlefield::Item* weapon = battlefield::Item::Create("Items/BasicProjectile"))
      battlefield::Item::AddItem(*weapon, player->Inventory());
    sequencer->tanks.push_back(tank);
    sequencer->alive = static_cast<int>(sequencer->tanks.size());
    return *tank;
  }

  CPUController& Computer(Tank& tank, Level level) {
    tank.controllingPlayer->SetHuman(false);
    tank.controllingPlayer->SetCPULevel(level);
    auto& cpu = tank.gameObject().AddComponent<CPUController>();
    cpu.SetSequencer(*sequencer);
    return cpu;
  }

  // Turns of the first tank, each shot followed until no shell is left, until it hits the
  // other; the number of shots, MOST_SHOTS + 1 for none.
  int ShotsToHit() {
    Frames(60);
    engine::Handle<Tank> shooter = sequencer->tanks[0];
    const auto player = shooter->controllingPlayer;
    while (player->Shots() < MOST_SHOTS && shooter) {
      sequencer->Turn(0);
      shooter->BeginTurn();
      for (double end = engine::Time::time + 40; engine::Time::time < end && shooter && !shooter->turnOver;) Frame();
      sequencer->state = GameState::FollowingProjectile;
      for (double end = engine::Time::time + 30;
           engine::Time::time < end && engine::GameObject::FindObjectOfType<battlefield::Projectile>();)
        Frame();
      if (player->Hits() > 0) return player->Shots();
    }
    return MOST_SHOTS + 1;
  }

  using GameState = foundation::Enums::GameState;
  float rise_ = 0;
};

TEST_F(CPUDuel, FromATankTiltedFifteenDegreesOnASlopeItHitsWithinAFewShots) {
  // Across the slope, where aiming along the tank's own up axis leans every shell sideways.
  Ground(15);
  Computer(Place(owner, 0, -45, 0), Level::Normal);
  Place(other, 0, 45, 180);
  EXPECT_LE(ShotsToHit(), 4);
}

TEST_F(CPUDuel, TheLevelsDifferAsMeasured) {
  struct Case {
    Level level;
    float slope, distance;
    bool wind;
    std::uint64_t seed;
  };
  const Case cases[] = {
      {Level::Hard, 0, 70, false, 1},    {Level::Hard, 10, 120, true, 2},   {Level::Hard, 5, 140, true, 3},
      {Level::Normal, 0, 70, false, 1},  {Level::Normal, 10, 120, true, 2}, {Level::Normal, 5, 140, true, 3},
      {Level::Easy, 0, 70, false, 1},    {Level::Easy, 10, 120, true, 2},   {Level::Easy, 5, 140, true, 3},
  };
  std::vector<float> total(3);
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    engine::Random::Seed(c.seed);
    foundation::GameInfo::gameRules.SetWind(c.wind);
    sequencer->wind = c.wind ? Vector3{3, 0, -2} : Vector3{};
    // The round's wind as shells feel it; the stand-in sequencer tells the CPU the same.
    world.wind = sequencer->wind;
    Ground(c.slope);
    Computer(Place(owner, -c.distance / 2, 0, 90), c.level);
    Place(other, c.distance / 2, 0, 0);
    int shots = ShotsToHit();
    total[static_cast<int>(c.level)] += static_cast<float>(shots);
    SCOPED_TRACE(::testing::Message() << "level " << static_cast<int>(c.level) << " slope " << c.slope);
    if (c.level == Level::Hard) {
      EXPECT_LE(shots, 2);
    }
    if (c.level == Level::Normal) {
      EXPECT_LE(shots, 6);
    }
  }
  EXPECT_LT(total[static_cast<int>(Level::Hard)], total[static_cast<int>(Level::Normal)]);
  EXPECT_LT(total[static_cast<int>(Level::Normal)], total[static_cast<int>(Level::Easy)]);
}

}  // namespace
}  // namespace match
