#pragma once
// The tank fixture plus what shots need around them: flat ground, the battlefield volume,
// projectiles from the shipped templates, and a recorder for packets sent to the clients.
#include <memory>
#include <string>
#include <vector>

#include "battlefield/projectiles/cpu_shot_tracker.h"
#include "battlefield/projectiles/projectile.h"
#include "battlefield/terrain/battlefield_terrain.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/terrain_data.h"
#include "tank_fixture.h"

namespace battlefield {

// What a computer player would learn from its shots.
class RecordingComputer : public CPUShotTracker {
 public:
  void SetLastShot(engine::Vector3 point) override { lastShot = point; }
  void SetLastShotOutOfBounds(bool value) override { outOfBounds = value; }
  void SetLastShotDestroyedMovingUpwards(bool value) override { movingUpwards = value; }
  void SetHitLastShot(bool value) override { hit = value; }

  engine::Vector3 lastShot;
  bool outOfBounds = false;
  bool movingUpwards = false;
  bool hit = false;
};

class OrdnanceFixture : public TankFixture {
 protected:
  // Flat ground at height 10 over x, z in -50..50: a 65 x 65 height grid, 50 units tall.
  BattlefieldTerrain& Ground() {
    auto data = std::make_shared<engine::TerrainData>();
    data->SetHeightmapResolution(65);
    data->size = {100, 50, 100};
    data->position = {-50, 0, -50};
    data->SetHeights(0, 0, 65, 65, std::vector<float>(65 * 65, GROUND_HEIGHT / 50));
    engine::GameObject* object = engine::GameObject::Create("Terrain");
    auto& terrain = object->AddComponent<BattlefieldTerrain>(data);
    terrain.Build();
    world.terrain = &terrain;
    return terrain;
  }

  // The battlefield volume: a trigger box named "Bounds".
  engine::BoxCollider& Bounds(engine::Vector3 center, engine::Vector3 size) {
    engine::GameObject* object = engine::GameObject::Create("Bounds");
    object->transform().SetPosition(center);
    auto& box = object->AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    world.bounds = &box;
    return box;
  }

  // A projectile of the template over the fixture's world, not yet fired.
  Projectile& Shot(const std::string& path, engine::Vector3 position) {
    engine::GameObject* object = engine::Resources::Instantiate(path, position, engine::Quaternion::Identity());
    EXPECT_NE(object, nullptr) << path;
    auto* projectile = object ? object->GetComponent<Projectile>() : nullptr;
    EXPECT_NE(projectile, nullptr) << path;
    if (projectile) projectile->SetWorld(world);
    return *projectile;
  }

  // Plays the host of a listen server; what it sends is kept in session.sent.
  void Serve() { session.role = foundation::MatchSession::Role::Host; }
  // Plays a client of another machine's server.
  void JoinAsClient() { session.role = foundation::MatchSession::Role::RemoteClient; }
  int SentOfKind(foundation::Enums::PacketType kind) const { return session.SentOfKind(kind); }

  static constexpr float GROUND_HEIGHT = 10;
};

}  // namespace battlefield
