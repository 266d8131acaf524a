/*
 * Populates a self-running demo scene in one pass and leaves the motion to behaviours. Build sets
 * up the camera, light and sky, then calls local helpers for the terrain, tanks, shell, explosion
 * and HUD. The helpers share no state but all rest on GroundHeight, which both shapes the terrain
 * mesh and places objects on it. Once built, Shell moves itself on each Update and Hud redraws its
 * panels on each OnGUI, with fixed figures rather than values read from the scene.
 */
#include "game/showcase_scene.h"

#include <imgui.h>

#include <cmath>
#include <string>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/light.h"
#include "engine/mesh_renderer.h"
#include "engine/particles.h"
#include "engine/presentation/ui_fonts.h"
#include "engine/presentation/ui_style.h"
#include "engine/text3d.h"
#include "engine/time.h"
#include "engine/trail.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using engine::Quaternion;
using engine::Vector3;

// Three overlaid waves of amplitude 7, 3 and 1.2 keep the height within 11.2 of zero. It depends
// on nothing but x and z, so a mesh vertex and an object placed at the same spot agree; at the
// origin it gives about 1.13. Changing it moves the terrain and everything standing on it
// together.
float GroundHeight(float x, float z) {
  return 7.0f * std::sin(x * 0.045f) * std::cos(z * 0.035f) + 3.0f * std::sin(x * 0.11f + 1.3f) * std::sin(z * 0.09f + 0.4f) +
         1.2f * std::sin(x * 0.23f + z * 0.17f);
}

// Makes one coloured mesh object and returns it so that the caller can adjust it further, as Tank
// does with the turret's scale. With a null parent the object stays at the root and `position` is
// a place in the scene; otherwise it is relative to the parent.
GameObject* Part(const std::string& name, std::shared_ptr<Mesh> mesh, Color color, GameObject* parent, Vector3 position,
                 Quaternion rotation = {}) {
  GameObject* object = GameObject::Create(name);
  if (parent) object->transform().SetParent(&parent->transform(), false);
  object->transform().localPosition = position;
  object->transform().localRotation = rotation;
  Material material;
  material.color = color;
  material.shininess = 24;
  object->AddComponent<MeshRenderer>(std::move(mesh), material);
  return object;
}

void Terrain() {
  auto mesh = Mesh::Plane({220, 220}, 140, 140);
  for (size_t i = 0; i < mesh->vertices.size(); ++i) {
    Vector3& v = mesh->vertices[i];
    v.y = GroundHeight(v.x, v.z);
  }
  // Must follow the height changes: the slope below is read from these normals, and those of the
  // flat plane would show no slopes at all.
  mesh->RecalculateNormals();
  for (size_t i = 0; i < mesh->vertices.size(); ++i) {
    // Grass on the flats, dirt on slopes, rock on the tops.
    float slope = 1 - mesh->normals[i].y, height = mesh->vertices[i].y;
    // Rock fades in between heights 6 and 8.5, dirt between slopes of 0.05 and about 0.22. A
    // vertex at height 7.25 with slope 0.1 gets 0.5 rock and 0.3 dirt, which leaves 0.2 for grass.
    float rock = engine::Clamp01((height - 6.0f) / 2.5f), dirt = engine::Clamp01(slope * 6 - 0.3f);
    // The channels carry layer weights in the same order as `layerColors` below: grass, dirt,
    // rock. The lower bound stops grass from going negative where rock and dirt together exceed 1.
    mesh->colors[i] = {std::max(0.0f, 1 - rock - dirt), dirt, rock, 1};
  }
  // The bounds made for the flat plane no longer enclose the hills, so they are recomputed once
  // the vertices are final.
  mesh->RecalculateBounds();
  mesh->MarkAllChanged();
  Material ground;
  ground.shader = Material::Shader::Terrain;
  ground.layerColors = {Color{0.42f, 0.62f, 0.25f, 1}, Color{0.62f, 0.48f, 0.30f, 1}, Color{0.58f, 0.57f, 0.56f, 1}};
  GameObject::Create("Terrain")->AddComponent<MeshRenderer>(mesh, ground);
}

// Every part hangs directly on one root object, so placing and turning the root carries the whole
// tank. `at.y` is added to the ground height, so zero means standing on the terrain.
void Tank(const std::string& name, Vector3 at, float yaw, Color paint) {
  GameObject* tank = GameObject::Create(name);
  tank->transform().localPosition = at + Vector3{0, GroundHeight(at.x, at.z) + 0.55f, 0};
  tank->transform().localRotation = Quaternion::Euler(0, yaw, 0);
  Color tracks{0.16f, 0.17f, 0.19f, 1};
  Part("Hull", Mesh::Box({2.6f, 0.8f, 3.8f}), paint, tank, {0, 0.35f, 0});
  Part("Left Track", Mesh::Box({0.7f, 0.9f, 4.2f}), tracks, tank, {-1.45f, 0.1f, 0});
  Part("Right Track", Mesh::Box({0.7f, 0.9f, 4.2f}), tracks, tank, {1.45f, 0.1f, 0});
  GameObject* turret = Part("Turret", Mesh::Sphere(1.05f, 24, 12), paint, tank, {0, 0.85f, -0.2f});
  // Flattens the sphere into a turret. The cannon and label are children of the tank, not of the
  // turret, so this uneven scale does not distort them.
  turret->transform().localScale = {1, 0.55f, 1.15f};
  Color barrel{0.25f, 0.27f, 0.30f, 1};
  Part("Cannon", Mesh::Cylinder(0.16f, 2.6f, 16), barrel, tank, {0, 1.05f, 1.6f}, Quaternion::Euler(80, 0, 0));
  auto& label = GameObject::Create(name + " Label")->AddComponent<engine::Text3D>();
  label.transform().SetParent(&tank->transform(), false);
  label.transform().localPosition = {0, 3.4f, 0};
  label.text = name;
  label.color = paint;
  label.size = 26;
}

// A shell flying a ballistic arc, over and over, leaving smoke.
class Shell : public engine::Behaviour {
 public:
  Vector3 from, to;
  // Seconds in the air. It divides the clock in Update, so it must stay above zero.
  float flight = 2.6f;
  void Update(float deltaTime) override {
    float before = clock_;
    // One cycle is the flight plus a 0.6 second rest at the target, 3.2 seconds by default.
    // Wrapping makes the clock jump backwards, which is how the next lines recognise a new shot.
    clock_ = std::fmod(clock_ + deltaTime, flight + 0.6f);
    // A new shot starts a new trail rather than one streaking back across the field.
    if (clock_ < before)
      if (auto* trail = GetComponent<engine::TrailRenderer>()) trail->Clear();
    // Holding t at 1 keeps the shell at `to` during the rest.
    float t = std::min(clock_ / flight, 1.0f);
    Vector3 p = Vector3::Lerp(from, to, t);
    // The added height is zero at both ends, so the shell starts and lands exactly on the given
    // points, and peaks at 4.5 halfway.
    p.y += 18 * t * (1 - t);
    transform().localPosition = p;
  }

 private:
  // Starts about 73% of the way through the default flight, so the shell is in the air from the
  // first frame.
  float clock_ = 1.9f;
};

// The path runs from above Rook's position to Bishop's, where Build also puts the explosion. These
// coordinates are repeated there and must be changed together.
void ShellWithTrail() {
  GameObject* shell = GameObject::Create("Shell");
  Part("Shell Body", Mesh::Sphere(0.3f, 12, 8), {0.95f, 0.85f, 0.4f, 1}, shell, {});
  auto& flight = shell->AddComponent<Shell>();
  flight.from = {-16, GroundHeight(-16, 6) + 2.5f, 6};
  flight.to = {14, GroundHeight(14, 16) + 1, 16};
  // Sits on the same object as the Shell behaviour, because Update looks for the trail there in
  // order to clear it.
  auto& trail = shell->AddComponent<engine::TrailRenderer>();
  trail.time = 1.4f;
  trail.startWidth = 0.55f;
  trail.endWidth = 1.6f;
  trail.startColor = {1, 1, 1, 0.85f};
  trail.endColor = {0.8f, 0.82f, 0.86f, 0};
}

void Explosion(Vector3 at) {
  GameObject* blast = GameObject::Create("Explosion");
  blast->transform().localPosition = at;
  auto& fire = blast->AddComponent<engine::ParticleSystem>();
  fire.loop = true;
  // Longer than the longest flame lifetime of 1.1 seconds, so the flames of one burst are gone
  // before the loop comes round.
  fire.duration = 1.6f;
  fire.bursts = {{0, 60}};
  fire.startSpeed = {3, 9};
  fire.startLifetime = {0.5f, 1.1f};
  fire.startSize = {1.2f, 2.6f};
  fire.endSizeFactor = 0.3f;
  fire.startColor = {1, 0.78f, 0.3f, 0.9f};
  fire.endColor = {0.9f, 0.2f, 0.05f, 0};
  fire.drag = 2;
  fire.additive = true;
  // A separate child follows the blast's position, yet can be rotated to aim its cone without
  // turning the fire.
  auto& smoke = GameObject::Create("Smoke")->AddComponent<engine::ParticleSystem>();
  smoke.transform().SetParent(&blast->transform(), false);
  smoke.loop = true;
  smoke.rateOverTime = 24;
  smoke.shape = engine::ParticleSystem::Shape::Cone;
  smoke.transform().localRotation = Quaternion::Euler(-90, 0, 0);
  smoke.angle = 18;
  smoke.startSpeed = {2, 4};
  smoke.startLifetime = {1.5f, 2.5f};
  smoke.startSize = {1.5f, 2.5f};
  smoke.endSizeFactor = 2.5f;
  smoke.startColor = {0.35f, 0.33f, 0.32f, 0.55f};
  smoke.endColor = {0.55f, 0.55f, 0.56f, 0};
  // Particles already out there, as if it had been burning for a while.
  for (int i = 0; i < 90; ++i) {
    // Ninety steps make three seconds, more than the longest smoke lifetime of 2.5, so the column
    // has reached its full height. The settings above must be in place first, since these steps
    // already emit with them.
    fire.Update(1 / 30.0f);
    smoke.Update(1 / 30.0f);
  }
}

// The kind of panel the battle shows: whose turn, health, power and the fire button.
class Hud : public engine::Behaviour {
 public:
  // ImGui keeps no widgets between frames, so all three windows are described again on each call.
  // End is called whatever Begin returned, and each push needs its matching pop, or the style
  // would leak into later windows.
  void OnGUI() override {
    using engine::UiStyle;
    ImGuiIO& io = ImGui::GetIO();
    ImGuiWindowFlags fixed = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_AlwaysAutoResize;
    ImGui::SetNextWindowPos({24, 24});
    // Equal minimum and maximum widths pin the panel at 360 while its height follows the content.
    // The bars stretch to the window's edge and need that fixed width.
    ImGui::SetNextWindowSizeConstraints({360, 0}, {360, 1000});
    if (ImGui::Begin("Player", nullptr, fixed)) {
      ImGui::PushFont(engine::UiFonts::Heading());
      ImGui::TextColored(UiStyle::ACCENT, "Rook");
      ImGui::PopFont();
      ImGui::TextColored(UiStyle::TEXT_DIM, "Armour 40");
      // The fraction and the printed figure are passed separately and have to agree: 360/500 is
      // 0.72.
      Bar("Health", 0.72f, UiStyle::GOOD, "360/500");
      Bar("Power", 0.62f, UiStyle::ACCENT, "62/100");
      Bar("Fuel", 0.35f, UiStyle::SKY, "35/100");
    }
    ImGui::End();

    // The pivot of 0.5 centres the window on that point whatever its width, and reading the
    // display size each frame keeps it centred after a resize.
    ImGui::SetNextWindowPos({io.DisplaySize.x * 0.5f, 24}, 0, {0.5f, 0});
    if (ImGui::Begin("Turn", nullptr, fixed)) {
      ImGui::PushFont(engine::UiFonts::Heading());
      ImGui::TextColored(UiStyle::WARNING, "0:27");
      ImGui::PopFont();
      ImGui::TextColored(UiStyle::TEXT_DIM, "Wind: 7 m/s");
    }
    ImGui::End();

    ImGui::SetNextWindowPos({io.DisplaySize.x - 24, io.DisplaySize.y - 24}, 0, {1, 1});
    // Pushed before Begin, which draws the background, so that the buttons float without a panel.
    ImGui::PushStyleColor(ImGuiCol_WindowBg, {0, 0, 0, 0});
    if (ImGui::Begin("Controls", nullptr, fixed)) {
      ImGui::PushStyleColor(ImGuiCol_Button, UiStyle::PANEL_LIGHT);
      ImGui::Button("Explosive Shell  x3", {260, 72});
      ImGui::PopStyleColor();
      ImGui::SameLine();
      ImGui::PushFont(engine::UiFonts::Heading());
      // Half the button's height of 96, which rounds its ends into semicircles.
      ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 48);
      ImGui::Button("FIRE", {150, 96});
      ImGui::PopStyleVar();
      ImGui::PopFont();
    }
    ImGui::End();
    ImGui::PopStyleColor();
  }

 private:
  static void Bar(const char* label, float fraction, ImVec4 colour, const char* figure) {
    ImGui::TextUnformatted(label);
    // ProgressBar takes its fill from the histogram colour, so that is the one to override.
    ImGui::PushStyleColor(ImGuiCol_PlotHistogram, colour);
    ImGui::ProgressBar(fraction, {-1, 30}, figure);
    ImGui::PopStyleColor();
  }
};

}  // namespace

void ShowcaseScene::Build() {
  engine::Time::targetFrameRate = 60;

  GameObject* eye = GameObject::Create("Main Camera");
  eye->tag = "MainCamera";
  eye->transform().localPosition = {-6, 14, -20};
  // Needs the position set first, as the direction is worked out from it.
  eye->transform().LookAt({0, 2, 12});
  auto& camera = eye->AddComponent<engine::Camera>();
  camera.fieldOfView = 55;
  camera.fogDensity = 0.006f;
  // Equal to the middle sky colour below, so distant terrain fades into the sky without a visible
  // edge.
  camera.fogColor = {0.74f, 0.84f, 0.94f, 1};

  auto& sun = GameObject::Create("Sun")->AddComponent<engine::Light>();
  sun.transform().localRotation = Quaternion::Euler(38, -50, 0);
  sun.intensity = 1.1f;
  sun.ambient = {0.36f, 0.41f, 0.52f, 1};

  Material sky;
  sky.shader = Material::Shader::Sky;
  sky.layerColors = {Color{0.20f, 0.42f, 0.82f, 1}, Color{0.74f, 0.84f, 0.94f, 1}, Color{0.50f, 0.56f, 0.60f, 1}};
  GameObject::Create("Sky")->AddComponent<MeshRenderer>(Mesh::Sphere(1, 32, 16), sky);

  Terrain();
  Tank("Rook", {-16, 0, 6}, 35, {0.86f, 0.35f, 0.22f, 1});
  Tank("Bishop", {14, 0, 16}, -140, {0.25f, 0.55f, 0.85f, 1});
  Tank("Knight", {-2, 0, 26}, 190, {0.95f, 0.78f, 0.25f, 1});
  for (int i = 0; i < 3; ++i) {
    float x = 6.0f + i * 2.2f, z = -2.0f + i * 1.3f;
    // The boxes are 1.4 high, so a centre 0.6 above the ground sinks them by 0.1 and hides gaps on
    // uneven terrain.
    Part("Crate", Mesh::Box({1.4f, 1.4f, 1.4f}), {0.72f, 0.55f, 0.32f, 1}, nullptr,
         {x, GroundHeight(x, z) + 0.6f, z}, Quaternion::Euler(0, 20.0f * i, 0));
  }
  ShellWithTrail();
  Explosion({14, GroundHeight(14, 16) + 0.5f, 16});
  GameObject::Create("HUD")->AddComponent<Hud>();
}

}  // namespace game
