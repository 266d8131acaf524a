/*
 * Builds the menu's scenery in code and keeps a camera moving around it. Build makes the sky, the
 * ground, four tanks, the sun and the camera in turn, and the meshes carry their colours in their
 * vertices. One height function ties the pieces together: it shapes the ground mesh, sets and
 * tilts the tanks, and gives the point the camera circles, so a change to it moves them all alike.
 * After that only the camera component does work, placing itself anew in each late update.
 */
#include "menu/menu_backdrop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/light.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "foundation/constants.h"

namespace menu {
namespace {

using engine::Color;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;

// 260 units over 130 cells gives a vertex every 2 units. The shortest wave in HeightAt, sin(x *
// 0.23), repeats about every 27 units, so some 13 cells trace it smoothly.
constexpr float GROUND_SIZE = 260;
constexpr int GROUND_CELLS = 130;

// Sizes the colours from the vertices, so the mesh must already have its vertices when this runs.
void Paint(Mesh& mesh, Color color) { mesh.colors.assign(mesh.vertices.size(), color); }

Color Muted(Color color, float amount) {
  const Color olive{0.36f, 0.38f, 0.26f, 1};
  return {color.r + (olive.r - color.r) * amount, color.g + (olive.g - color.g) * amount,
          color.b + (olive.b - color.b) * amount, 1};
}

// Recolours `part` itself before appending it, so pass a mesh made for this one call and not one
// that is in use elsewhere.
void AddPart(Mesh& model, const std::shared_ptr<Mesh>& part, Color color, Vector3 position,
             Quaternion rotation = Quaternion::Identity()) {
  Paint(*part, color);
  model.Append(*part, engine::Matrix4x4::TRS(position, rotation, Vector3::One()));
}

// A small tank, about 3.4 m long, with its turret and barrel turned by `aim` degrees.
std::shared_ptr<Mesh> TankModel(Color paint, float aim, float elevation) {
  auto model = std::make_shared<Mesh>();
  const Color dark{0.12f, 0.12f, 0.11f, 1};
  const Color metal{0.28f, 0.28f, 0.27f, 1};
  // A track 0.7 high centred at 0.35 has its underside at y = 0. The model's origin is therefore
  // at ground level, and the tank can be placed directly by terrain height.
  AddPart(*model, Mesh::Box({0.7f, 0.7f, 3.6f}), dark, {-1.05f, 0.35f, 0});
  AddPart(*model, Mesh::Box({0.7f, 0.7f, 3.6f}), dark, {1.05f, 0.35f, 0});
  // The tracks' outer faces lie at 1.05 + 0.35 = 1.4, so wheels centred at 1.42 show outside them.
  // The quarter turn about z lays the cylinder's axis across the tank.
  for (float z : {-1.3f, -0.45f, 0.45f, 1.3f})
    for (float x : {-1.42f, 1.42f})
      AddPart(*model, Mesh::Cylinder(0.3f, 0.08f, 14), metal, {x, 0.32f, z}, Quaternion::Euler(0, 0, 90));
  AddPart(*model, Mesh::Box({2.2f, 0.65f, 3.2f}), paint, {0, 0.85f, 0});
  AddPart(*model, Mesh::Box({1.9f, 0.25f, 0.7f}), Muted(paint, 0.25f), {0, 0.8f, 1.75f},
          Quaternion::Euler(25, 0, 0));
  Quaternion turret = Quaternion::Euler(0, aim, 0);
  AddPart(*model, Mesh::Cylinder(0.85f, 0.55f, 20), Muted(paint, 0.15f), {0, 1.45f, -0.15f}, turret);
  AddPart(*model, Mesh::Sphere(0.55f, 16, 8), Muted(paint, 0.15f), {0, 1.65f, -0.15f}, turret);
  // The turret's turn is applied outside the barrel's tilt, so the barrel rises in whatever
  // direction the turret faces. The other order would tilt it about the hull's axis.
  Quaternion barrel = turret * Quaternion::Euler(-elevation, 0, 0);
  Vector3 muzzleDirection = barrel * Vector3::Forward();
  // The barrel's centre lies 1.5 along the muzzle direction from the pivot, which keeps it
  // attached at any aim. The extra 90 degrees bring the cylinder's upright axis onto that
  // direction.
  AddPart(*model, Mesh::Cylinder(0.13f, 2.4f, 12), metal, Vector3{0, 1.55f, -0.15f} + muzzleDirection * 1.5f,
          barrel * Quaternion::Euler(90, 0, 0));
  model->RecalculateBounds();
  return model;
}

// Grass on the slopes, earth in the hollows, rock where it is steep: the terrain shader
// blends its three layers by the vertex colour's red, green and blue.
std::shared_ptr<Mesh> GroundModel() {
  auto ground = Mesh::Plane({GROUND_SIZE, GROUND_SIZE}, GROUND_CELLS, GROUND_CELLS);
  // Heights come first: on the still flat plane the normals would give no steepness, and no rock
  // would appear.
  for (auto& vertex : ground->vertices) vertex.y = MenuBackdrop::HeightAt(vertex.x, vertex.z);
  ground->RecalculateNormals();
  ground->colors.resize(ground->vertices.size());
  for (size_t i = 0; i < ground->vertices.size(); ++i) {
    // Rock is complete once the normal's y falls to about 0.83, a slope near 34 degrees; earth is
    // complete at a height of -4. The three weights add up to 1, since steepness takes its share
    // first and grass and earth divide the rest.
    float steep = std::clamp((1.0f - ground->normals[i].y) * 6.0f, 0.0f, 1.0f);
    float low = std::clamp(-ground->vertices[i].y * 0.25f, 0.0f, 1.0f);
    float grass = (1 - steep) * (1 - low);
    ground->colors[i] = {grass, (1 - steep) * low, steep, 1};
  }
  ground->RecalculateBounds();
  ground->MarkAllChanged();
  return ground;
}

// Turns `yaw` about the ground's normal at (x, z), so tanks sit flat on the slope.
Quaternion StandOnGround(float x, float z, float yaw) {
  const float step = 0.8f;
  // Central differences over 1.6 units give one tangent along z and one along x. Their order in
  // the cross product matters: z by x points up, x by z would turn the tanks upside down.
  Vector3 normal = Vector3::Cross(
                       Vector3{0, MenuBackdrop::HeightAt(x, z + step) - MenuBackdrop::HeightAt(x, z - step), 2 * step},
                       Vector3{2 * step, MenuBackdrop::HeightAt(x + step, z) - MenuBackdrop::HeightAt(x - step, z), 0})
                       .Normalized();
  Vector3 forward = Quaternion::Euler(0, yaw, 0) * Vector3::Forward();
  // Removes the part of the heading that points into or out of the slope. The normal has an upward
  // component, so a level heading is never parallel to it and the remainder can be normalised.
  forward = (forward - normal * Vector3::Dot(forward, normal)).Normalized();
  return engine::LookRotation(forward, normal);
}

engine::GameObject* Spawn(const char* name, std::shared_ptr<Mesh> mesh, engine::Material material) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->AddComponent<engine::MeshRenderer>(std::move(mesh), material);
  return object;
}

}  // namespace

float MenuBackdrop::HeightAt(float x, float z) {
  float hills = 4.5f * std::sin(x * 0.045f + 0.6f) * std::cos(z * 0.038f - 0.3f) +
                2.2f * std::sin(x * 0.11f - z * 0.07f + 1.3f) + 0.9f * std::sin(x * 0.23f + 2.0f) * std::sin(z * 0.19f);
  // A gentle rise in the middle where the tanks stand, mountains far out.
  float distance = std::sqrt(x * x + z * z);
  // The rise adds 2.5 at the centre and fades with distance. The ridge is zero within 70 units; at
  // 130 it is 60 * 0.28 = 16.8, which the sine, with five peaks round the circle, scales to
  // between 8.4 and 25.2.
  float rise = 2.5f * std::exp(-distance * distance / 600.0f);
  float ridge = std::max(0.0f, distance - 70.0f) * 0.28f;
  return hills * 0.6f + rise + ridge * (1.0f + 0.5f * std::sin(std::atan2(z, x) * 5.0f));
}

void MenuBackdrop::Build() {
  engine::Material sky;
  sky.shader = engine::Material::Shader::Sky;
  sky.layerColors = {Color{0.16f, 0.3f, 0.55f, 1}, Color{0.98f, 0.72f, 0.5f, 1}, Color{0.3f, 0.27f, 0.3f, 1}};
  Spawn("Sky", Mesh::Sphere(600, 32, 16), sky);

  engine::Material terrain;
  terrain.shader = engine::Material::Shader::Terrain;
  terrain.layerColors = {Color{0.36f, 0.5f, 0.22f, 1}, Color{0.5f, 0.4f, 0.27f, 1}, Color{0.48f, 0.46f, 0.44f, 1}};
  Spawn("Hills", GroundModel(), terrain);

  struct Placement {
    float x, z, yaw, aim, elevation;
    // Index into ColorSwatch, so it must stay within that palette.
    int color;
  };
  const std::array<Placement, 4> tanks{{
      {0, 0, 20, -35, 22, 1},
      {-7.5f, 4.5f, 150, 40, 30, 2},
      {6.5f, 5.5f, 250, -20, 15, 5},
      {2.5f, -8, 300, 60, 35, 8},
  }};
  for (const auto& tank : tanks) {
    engine::Material paint;
    paint.shininess = 24;
    Color color = Muted(foundation::Constants::ColorSwatch[tank.color], 0.35f);
    engine::GameObject* object = Spawn("Menu Tank", TankModel(color, tank.aim, tank.elevation), paint);
    // The 0.05 sinks the tracks slightly, as the flat triangles of the drawn ground can lie a
    // little off the exact height.
    object->transform().SetPositionAndRotation({tank.x, HeightAt(tank.x, tank.z) - 0.05f, tank.z},
                                               StandOnGround(tank.x, tank.z, tank.yaw));
  }

  engine::GameObject* sun = engine::GameObject::Create("Sun");
  auto& light = sun->AddComponent<engine::Light>();
  light.color = {1.0f, 0.88f, 0.72f, 1};
  light.intensity = 1.1f;
  light.ambient = {0.38f, 0.4f, 0.5f, 1};
  sun->transform().SetRotation(Quaternion::Euler(28, -40, 0));

  engine::GameObject* view = engine::GameObject::Create("Main Camera");
  view->tag = "MainCamera";
  auto& camera = view->AddComponent<engine::Camera>();
  camera.fieldOfView = 50;
  // Must reach past the far side of the sky sphere, whose radius is 600, or the sky would be cut
  // away.
  camera.farClipPlane = 1500;
  camera.fogDensity = 0.006f;
  camera.fogColor = {0.85f, 0.7f, 0.6f, 1};
  camera.backgroundColor = {0.55f, 0.55f, 0.65f, 1};
  auto& orbit = view->AddComponent<OrbitCamera>();
  orbit.center = {0, HeightAt(0, 0) + 1.2f, 0};
}

void OrbitCamera::LateUpdate(float deltaTime) {
  // Wrapping keeps the angle small, so float precision does not wear off in a menu left open.
  // 360.05 becomes 0.05, the same place on the circle, so there is no jump. At 3 degrees per
  // second a round takes two minutes.
  angle = std::fmod(angle + degreesPerSecond * deltaTime, 360.0f);
  Place();
}

void OrbitCamera::Place() {
  float radians = angle * engine::DEG_TO_RAD;
  Vector3 position = center + Vector3{std::sin(radians) * radius, height, std::cos(radians) * radius};
  transform().SetPosition(position);
  transform().LookAt(center);
  // Comes after LookAt, which sets the whole rotation and would wipe out this turn.
  transform().Rotate({0, -sideways, 0}, false);
}

}  // namespace menu
