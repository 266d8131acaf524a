// Setting the sandbox up: the landscape, its volume, sky and sun, the players, their tanks
// on the flattest ground near their places, and a camera that sees the whole duel.
#include <cmath>
#include <string>

#include "battlefield/items/item.h"
#include "battlefield/items/ordnance_components.h"
#include "battlefield/sandbox/sandbox.h"
#include "battlefield/tank/tank.h"
#include "battlefield/tank/tank_templates.h"
#include "battlefield/terrain/battlefield_bounds.h"
#include "battlefield/terrain/battlefield_terrain.h"
#include "battlefield/terrain/terrain_builder.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/mesh_renderer.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine/terrain_data.h"
#include "engine/time.h"
#include "foundation/constants.h"
#include "foundation/game_info.h"
#include "foundation/player.h"
#include "foundation/scenes.h"

namespace battlefield {
namespace {

using engine::Vector3;

constexpr const char* WEAPON = "Items/BasicProjectile";
// Tanks are let go this far above the ground, so they settle on it rather than in it.
constexpr float DROP_HEIGHT = 1.2f;
// Each tank stands on the flattest ground within this distance of its place.
constexpr float SEARCH_RADIUS = 8;
constexpr float SEARCH_STEP = 1;
// Half the length of a tank: the ground is judged over this footprint.
constexpr float FOOTPRINT = 2;
// The camera looks at the duel from the side, a little behind the shooter and from above,
// as near as it can while both tanks and the top of the lob stay this far inside the screen.
constexpr float CAMERA_SIDE = 1;
constexpr float CAMERA_BACK = 0.3f;
constexpr float CAMERA_UP = 0.6f;
constexpr float LOOK_UP = 0.12f;
constexpr float SCREEN_MARGIN = 0.08f;
constexpr float NEAREST = 0.3f, FARTHEST = 2, CLOSER_STEP = 0.02f;
// Never below the ground under it, nor closer to it than this.
constexpr float CAMERA_CLEARANCE = 4;
// Tank tops above the ground, as far as the framing goes.
constexpr float TANK_HEIGHT = 2.5f;
constexpr float FIELD_OF_VIEW = 55;
constexpr float FOG_DENSITY = 0.004f;

float GroundAt(const engine::TerrainData& data, float x, float z) { return data.position.y + data.GetHeight(x, z); }

// How level the ground is around a point: the least upright of the normals at the middle
// and at the four ends of a tank's footprint.
float Levelness(const engine::TerrainData& data, float x, float z) {
  float least = 1;
  for (auto [dx, dz] : {std::pair{0.0f, 0.0f}, {FOOTPRINT, 0.0f}, {-FOOTPRINT, 0.0f}, {0.0f, FOOTPRINT}, {0.0f, -FOOTPRINT}}) {
    float u = (x + dx - data.position.x) / data.size.x, v = (z + dz - data.position.z) / data.size.z;
    least = std::min(least, data.GetInterpolatedNormal(u, v).y);
  }
  return least;
}

Vector3 FlattestSpot(const engine::TerrainData& data, Vector3 around) {
  Vector3 best = around;
  float bestLevel = -1;
  for (float dz = -SEARCH_RADIUS; dz <= SEARCH_RADIUS; dz += SEARCH_STEP) {
    for (float dx = -SEARCH_RADIUS; dx <= SEARCH_RADIUS; dx += SEARCH_STEP) {
      float level = Levelness(data, around.x + dx, around.z + dz);
      if (level > bestLevel) {
        bestLevel = level;
        best = {around.x + dx, 0, around.z + dz};
      }
    }
  }
  best.y = GroundAt(data, best.x, best.z);
  return best;
}

std::shared_ptr<foundation::Player> MakePlayer(std::string_view name, engine::Color color) {
  auto player = std::make_shared<foundation::Player>();
  player->SetPlayerId(std::string(name));
  player->SetPlayerColor(color);
  return player;
}

void AddCamera(const engine::TerrainData& data, const LandscapeScenery& scenery, Vector3 shooter, Vector3 target,
               float elevation) {
  Vector3 line = target - shooter;
  const float separation = std::hypot(line.x, line.z);
  const Vector3 along = Vector3{line.x, 0, line.z} / separation;
  const Vector3 side = Vector3::Cross(Vector3::Up(), along);
  const Vector3 middle = (shooter + target) * 0.5f;
  const Vector3 lookAt = middle + Vector3::Up() * (separation * LOOK_UP);
  // The top of a lob over level ground: a quarter of the way times the slope of the launch.
  const float apex = std::max(shooter.y, target.y) + separation * 0.25f * std::tan(elevation * engine::DEG_TO_RAD);
  const Vector3 framed[] = {shooter, shooter + Vector3::Up() * TANK_HEIGHT, target,
                            target + Vector3::Up() * TANK_HEIGHT, Vector3{middle.x, apex, middle.z}};

  engine::CameraProjection view;
  view.fieldOfView = FIELD_OF_VIEW;
  view.screenWidth = static_cast<float>(engine::Screen::width);
  view.screenHeight = static_cast<float>(engine::Screen::height);
  // From the nearest pose out, the first that keeps everything on the screen.
  for (float distance = NEAREST; distance <= FARTHEST; distance += CLOSER_STEP) {
    Vector3 eye = middle + (side * CAMERA_SIDE - along * CAMERA_BACK + Vector3::Up() * CAMERA_UP) * (separation * distance);
    eye.y = std::max(eye.y, GroundAt(data, eye.x, eye.z) + CAMERA_CLEARANCE);
    view.position = eye;
    view.rotation = engine::LookRotation(lookAt - eye);
    bool inside = true;
    for (Vector3 point : framed) {
      Vector3 at = view.WorldToViewportPoint(point);
      inside = inside && at.z > 0 && at.x > SCREEN_MARGIN && at.x < 1 - SCREEN_MARGIN && at.y > SCREEN_MARGIN &&
               at.y < 1 - SCREEN_MARGIN;
    }
    if (inside) break;
  }

  engine::GameObject* object = engine::GameObject::Create("Main Camera");
  object->tag = "MainCamera";
  object->transform().SetPositionAndRotation(view.position, view.rotation);
  auto& camera = object->AddComponent<engine::Camera>();
  camera.fieldOfView = FIELD_OF_VIEW;
  camera.fogDensity = FOG_DENSITY;
  camera.fogColor = scenery.skyColors[1];
}

}  // namespace

void Sandbox::Install() {
  TankTemplates::Register();
  RegisterOrdnanceComponents();
  foundation::Scenes::AddBuilder(foundation::Scenes::BATTLEFIELD, [] { Build(); });
}

Tank* Sandbox::SpawnTank(const std::string& path, const std::shared_ptr<foundation::Player>& player, Vector3 spot,
                         Vector3 facing, const World& world) {
  engine::GameObject* object = engine::Resources::Instantiate(path, spot + Vector3::Up() * DROP_HEIGHT,
                                                              engine::LookRotation(Vector3{facing.x, 0, facing.z}));
  Tank* tank = object ? object->GetComponent<Tank>() : nullptr;
  if (!tank) {
    engine::Log::Error("Sandbox: " + path + " holds no tank");
    if (object) engine::Object::Destroy(object);
    return nullptr;
  }
  // Before its first frame, so the tank is painted in the player's colour.
  tank->controllingPlayer = player;
  tank->SetWorld(world);
  return tank;
}

Sandbox& Sandbox::Build() {
  engine::Time::targetFrameRate = 60;
  BattlefieldTerrain* ground = TerrainBuilder::Generate();
  const engine::TerrainData& data = *ground->Data();
  engine::BoxCollider& bounds = BattlefieldBounds::Create(data);
  ground->scenery.CreateSky();
  ground->scenery.CreateSun();

  auto& sandbox = engine::GameObject::Create("Sandbox")->AddComponent<Sandbox>();
  sandbox.world.terrain = ground;
  sandbox.world.bounds = &bounds;
  const auto& names = foundation::Constants::names;
  sandbox.shooterPlayer = MakePlayer(names[0], foundation::Constants::ColorSwatch[1]);
  sandbox.targetPlayer = MakePlayer(names[1], foundation::Constants::ColorSwatch[2]);
  // A one-round match of the two, so shots, hits and damage have a tally to count in.
  foundation::GameInfo::Reset();
  foundation::GameInfo::players = {sandbox.shooterPlayer, sandbox.targetPlayer};
  foundation::GameInfo::SetRounds(1);
  if (Item* weapon = Item::Create(WEAPON)) Item::AddItem(*weapon, sandbox.shooterPlayer->Inventory());

  const Vector3 middle = data.position + Vector3{data.size.x * 0.5f, 0, data.size.z * 0.5f};
  const Vector3 half{SEPARATION * 0.5f, 0, 0};
  sandbox.shooterSpot = FlattestSpot(data, middle - half);
  sandbox.targetSpot = FlattestSpot(data, middle + half);
  const Vector3 line = sandbox.targetSpot - sandbox.shooterSpot;
  sandbox.shooter = SpawnTank(sandbox.shooterTemplate, sandbox.shooterPlayer, sandbox.shooterSpot, line, sandbox.world);
  sandbox.target = SpawnTank(sandbox.targetTemplate, sandbox.targetPlayer, sandbox.targetSpot, -line, sandbox.world);
  AddCamera(data, ground->scenery, sandbox.shooterSpot, sandbox.targetSpot, sandbox.elevation);
  return sandbox;
}

}  // namespace battlefield
