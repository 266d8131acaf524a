// The four models. Three drive on wheel axes under a box collider; the mech walks on a
// capsule with its turret and cannons posed by its animation. Cannons rise by turning about
// their pivot's local y axis, so each cannon hangs under a mount turned a quarter about z.
#include "battlefield/tank/tank_models.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "battlefield/tank/tank.h"
#include "battlefield/tank/tank_animator.h"
#include "battlefield/tank/tank_sounds.h"
#include "engine/audio_source.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "engine/rigid_body.h"
#include "engine/wheel_collider.h"

namespace battlefield {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Transform;
using engine::Vector3;

constexpr const char* PRIMARY_COLOR_TAG = "PrimaryColor";
constexpr Color STEEL{0.26f, 0.27f, 0.28f, 1};
constexpr Color TRACK{0.1f, 0.1f, 0.11f, 1};
constexpr Color RUBBER{0.08f, 0.08f, 0.08f, 1};
constexpr Color GUN{0.17f, 0.18f, 0.17f, 1};
constexpr Color GLASS{0.2f, 0.45f, 0.6f, 1};
// How much light a burnt-out wreck still gives back.
constexpr float WRECK_SHADE = 0.28f;
constexpr float SUSPENSION = 0.25f;

// Wheels are drawn where the suspension puts them. The pose is worked out from the ground
// hit rather than asked of the wheel, since asking recomputes the wheel and forgets its contact.
class WheelPose : public engine::Behaviour {
 public:
  explicit WheelPose(engine::WheelCollider& wheel) : wheel_(&wheel) {}
  void LateUpdate(float deltaTime) override {
    engine::WheelCollider* wheel = wheel_.Get();
    if (!wheel) return;
    const Transform& mount = wheel->transform();
    Vector3 position = mount.Position() - mount.Up() * wheel->suspensionDistance;
    engine::WheelHit hit;
    if (wheel->GetGroundHit(hit)) {
      float drop = Vector3::Dot(mount.Position() - hit.point, mount.Up()) - wheel->radius;
      position = mount.Position() - mount.Up() * engine::Clamp(drop, 0, wheel->suspensionDistance);
    }
    spin_ = std::fmod(spin_ + wheel->Rpm() * 6 * deltaTime, 360.0f);
    // The mesh lies along y: a quarter turn about z lays it along the axle.
    transform().SetPositionAndRotation(
        position, mount.Rotation() * engine::Quaternion::Euler(spin_, wheel->steerAngle, 0) * engine::Quaternion::Euler(0, 0, 90));
  }

 private:
  engine::Handle<engine::WheelCollider> wheel_;
  float spin_ = 0;
};

// The hull tanks differ only in these measures.
struct HullModel {
  Vector3 hull;
  // Hull bottom above the ground at rest.
  float clearance;
  int axes;
  float axleSpacing;
  float wheelRadius;
  // Tracked models hide their wheels inside the tracks.
  bool tracks;
  bool slopedFront;
  // A round turret, or a fixed-looking casemate (which still turns).
  bool casemate;
  Vector3 turret;
  float turretZ;
  float barrelLength;
  float barrelRadius;
  bool muzzleBrake;
  // The cannon rises for negative angles (its controller inverts the input).
  bool invertedCannon;
  float mass;
};

const HullModel* FindHull(std::string_view model) {
  static const HullModel basic{{1.5f, 0.5f, 2.3f}, 0.3f, 2, 1.5f, 0.35f, false, false, false, {1.0f, 0.35f, 1.0f},
                               -0.1f, 1.3f, 0.07f, false, false, 120};
  static const HullModel t34{{1.6f, 0.55f, 2.6f}, 0.3f, 3, 0.95f, 0.33f, true, true, false, {1.1f, 0.42f, 1.25f},
                             0.15f, 1.8f, 0.06f, false, true, 140};
  static const HullModel skp{{1.7f, 0.6f, 3.0f}, 0.35f, 3, 1.05f, 0.4f, false, false, true, {1.3f, 0.6f, 1.4f},
                             -0.5f, 2.3f, 0.09f, true, false, 170};
  if (model == "Basic Tank") return &basic;
  if (model == "T34") return &t34;
  if (model == "SKP-1") return &skp;
  return nullptr;
}

class ModelBuilder {
 public:
  ModelBuilder(GameObject& root, bool wreck) : root_(root), wreck_(wreck) {}

  GameObject& Node(Transform& parent, std::string name, Vector3 position, Vector3 euler = {}) {
    GameObject* node = GameObject::Create(std::move(name));
    node->transform().SetParent(&parent, false);
    node->transform().localPosition = position;
    node->transform().localRotation = engine::Quaternion::Euler(euler);
    return *node;
  }

  GameObject& Shape(Transform& parent, std::string name, std::shared_ptr<Mesh> mesh, Vector3 position, Vector3 euler,
                    Color color, bool primary = false) {
    GameObject& node = Node(parent, std::move(name), position, euler);
    if (wreck_) {
      for (Color& vertex : mesh->colors) vertex = {WRECK_SHADE, WRECK_SHADE, WRECK_SHADE, 1};
      mesh->MarkAllChanged();
    }
    engine::Material material;
    material.color = color;
    material.shininess = primary ? 12 : 4;
    node.AddComponent<engine::MeshRenderer>(std::move(mesh), material);
    if (primary) node.tag = PRIMARY_COLOR_TAG;
    return node;
  }

  Transform& Root() { return root_.transform(); }
  bool Wreck() const { return wreck_; }

 private:
  GameObject& root_;
  bool wreck_;
};

// Where shots leave a barrel of this length on the cannon's forward axis.
void AddMuzzle(ModelBuilder& builder, Transform& cannon, float length, Tank& tank) {
  tank.barrelTip = &builder.Node(cannon, "Barrel Tip", {0, 0, length}).transform();
  tank.projectileStart = &builder.Node(cannon, "Projectile Start", {0, 0, length + 0.2f}).transform();
}

void AddEngineSounds(GameObject& object, Tank& tank) {
  auto loop = [&object](std::shared_ptr<engine::AudioClip> clip, float volume) {
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = std::move(clip);
    source.loop = true;
    source.playOnAwake = true;
    source.spatialBlend = 1;
    source.minDistance = 4;
    source.volume = volume;
    return &source;
  };
  tank.tankIdle = loop(TankSounds::EngineIdle(), 1);
  tank.tankMove = loop(TankSounds::EngineMove(), 0);
  tank.hitSound = {TankSounds::Hit()};
  tank.shotSound = {TankSounds::Shot()};
}

void BuildHull(const HullModel& model, ModelBuilder& builder, Tank* tank) {
  Transform& root = builder.Root();
  GameObject& object = root.gameObject();
  const Vector3 hull = model.hull;
  const float hullMiddle = model.clearance + hull.y * 0.5f;

  auto& body = object.AddComponent<engine::RigidBody>();
  body.mass = model.mass;
  body.drag = 0.05f;
  body.angularDrag = 0.5f;
  // One box over hull and turret, so a shell striking the turret counts as a direct hit.
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.size = {hull.x, hull.y + model.turret.y, hull.z};
  box.center = {0, model.clearance + box.size.y * 0.5f, 0};
  box.friction = 0.8f;

  builder.Shape(root, "Hull", Mesh::Box(hull), {0, hullMiddle, 0}, {}, STEEL, true);
  if (model.slopedFront) {
    builder.Shape(root, "Glacis", Mesh::Box({hull.x * 0.96f, hull.y * 0.9f, 0.6f}),
                  {0, hullMiddle + 0.02f, hull.z * 0.5f + 0.12f}, {-40, 0, 0}, STEEL, true);
  }

  const float side = hull.x * 0.5f + (model.tracks ? 0.12f : 0.05f);
  if (model.tracks) {
    for (float x : {-side, side}) {
      builder.Shape(root, "Track", Mesh::Box({0.32f, 0.62f, hull.z + 0.3f}), {x, 0.36f, 0}, {}, TRACK);
      for (int i = 0; i < 5; ++i) {
        float z = (i - 2) * (hull.z / 5);
        builder.Shape(root, "Road Wheel", Mesh::Cylinder(0.24f, 0.34f, 14), {x, 0.3f, z}, {0, 0, 90}, STEEL);
      }
    }
  }

  for (int i = 0; i < model.axes; ++i) {
    float z = (i - (model.axes - 1) * 0.5f) * model.axleSpacing;
    WheelAxis axis;
    // Every axle drives; the front one steers, and on three-axle models the middle one too.
    axis.motor = true;
    axis.steering = i == model.axes - 1 || (model.axes > 2 && i == model.axes - 2);
    for (float x : {-side, side}) {
      Vector3 at{x, SUSPENSION + model.wheelRadius, z};
      if (builder.Wreck()) {
        if (!model.tracks) {
          builder.Shape(root, "Wheel", Mesh::Cylinder(model.wheelRadius, 0.3f, 16), {x, model.wheelRadius, z},
                        {0, 0, 90}, RUBBER);
        }
        continue;
      }
      GameObject& holder = builder.Node(root, x < 0 ? "Left Wheel" : "Right Wheel", at);
      auto& wheel = holder.AddComponent<engine::WheelCollider>();
      wheel.radius = model.wheelRadius;
      wheel.suspensionDistance = SUSPENSION;
      wheel.frictionSlip = 2.0f;
      if (!model.tracks) {
        GameObject& tyre = builder.Shape(holder.transform(), "Tyre", Mesh::Cylinder(model.wheelRadius, 0.3f, 16), {},
                                         {0, 0, 90}, RUBBER);
        tyre.AddComponent<WheelPose>(wheel);
      }
      (x < 0 ? axis.leftWheel : axis.rightWheel) = &wheel;
    }
    if (tank) tank->wheelAxis.push_back(axis);
  }

  const float turretBase = model.clearance + hull.y;
  Vector3 headEuler = builder.Wreck() ? Vector3{4, 23, -6} : Vector3{};
  GameObject& head = builder.Node(root, "Turret", {0, turretBase, model.turretZ}, headEuler);
  if (model.casemate) {
    builder.Shape(head.transform(), "Casemate", Mesh::Box(model.turret), {0, model.turret.y * 0.5f, 0}, {}, STEEL, true);
  } else {
    builder.Shape(head.transform(), "Turret Shell", Mesh::Cylinder(model.turret.x * 0.5f, model.turret.y, 20),
                  {0, model.turret.y * 0.5f, 0}, {}, STEEL, true);
    builder.Shape(head.transform(), "Cupola", Mesh::Cylinder(0.16f, 0.12f, 12),
                  {0.2f, model.turret.y + 0.06f, -0.2f}, {}, STEEL, true);
  }
  float mountZ = model.turret.z * 0.5f;
  GameObject& mount = builder.Node(head.transform(), "Cannon Mount", {0, model.turret.y * 0.5f, mountZ},
                                   {0, 0, model.invertedCannon ? -90.0f : 90.0f});
  Vector3 cannonEuler = builder.Wreck() ? Vector3{0, model.invertedCannon ? 12.0f : -12.0f, 0} : Vector3{};
  GameObject& cannon = builder.Node(mount.transform(), "Cannon", {}, cannonEuler);
  builder.Shape(cannon.transform(), "Mantlet", Mesh::Box({0.3f, 0.4f, 0.25f}), {}, {}, STEEL, true);
  builder.Shape(cannon.transform(), "Barrel", Mesh::Cylinder(model.barrelRadius, model.barrelLength, 12),
                {0, 0, model.barrelLength * 0.5f}, {90, 0, 0}, GUN);
  if (model.muzzleBrake) {
    builder.Shape(cannon.transform(), "Muzzle Brake", Mesh::Box(Vector3::One() * (model.barrelRadius * 2.6f)),
                  {0, 0, model.barrelLength}, {}, GUN);
  }

  if (!tank) return;
  AddMuzzle(builder, cannon.transform(), model.barrelLength, *tank);
  tank->head = &head.transform();
  tank->cannon = &cannon.transform();
  AddEngineSounds(object, *tank);
}

// The walker: a capsule it stands in, two legs, and a cockpit with twin cannons.
void BuildMech(ModelBuilder& builder, Tank* tank) {
  Transform& root = builder.Root();
  GameObject& object = root.gameObject();
  auto& body = object.AddComponent<engine::RigidBody>();
  body.mass = 110;
  body.drag = 0.05f;
  body.angularDrag = 0.5f;
  // It turns by being turned; the legs would never hold it upright in a tumble.
  body.constraints = engine::RigidBody::FreezeRotationX | engine::RigidBody::FreezeRotationZ;
  if (builder.Wreck()) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = {1.3f, 1.2f, 1.3f};
    box.center = {0, 0.6f, 0};
  } else {
    auto& capsule = object.AddComponent<engine::CapsuleCollider>();
    capsule.radius = 0.6f;
    capsule.height = 2.3f;
    capsule.center = {0, 1.15f, 0};
    capsule.friction = 0.8f;
  }

  // A wreck lies with its legs folded under it.
  const float hipHeight = builder.Wreck() ? 0.55f : 1.25f;
  TankAnimator* animator = builder.Wreck() ? nullptr : &object.AddComponent<TankAnimator>();
  builder.Shape(root, "Pelvis", Mesh::Box({0.8f, 0.3f, 0.5f}), {0, hipHeight, 0}, {}, STEEL);
  for (float x : {-0.38f, 0.38f}) {
    GameObject& hip = builder.Node(root, "Hip", {x, hipHeight, 0}, {builder.Wreck() ? 70.0f : 0.0f, 0, 0});
    builder.Shape(hip.transform(), "Thigh", Mesh::Box({0.22f, 0.65f, 0.3f}), {0, -0.32f, 0.04f}, {}, STEEL, true);
    GameObject& knee = builder.Node(hip.transform(), "Knee", {0, -0.62f, 0.06f}, {builder.Wreck() ? -110.0f : 8.0f, 0, 0});
    builder.Shape(knee.transform(), "Shin", Mesh::Box({0.2f, 0.62f, 0.24f}), {0, -0.3f, -0.04f}, {}, STEEL);
    builder.Shape(knee.transform(), "Foot", Mesh::Box({0.3f, 0.1f, 0.5f}), {0, -0.62f, 0.08f}, {}, TRACK);
    if (animator) animator->legs.push_back({&hip.transform(), x < 0 ? 0.0f : engine::PI});
  }

  GameObject& head = builder.Node(root, "Cockpit", {0, hipHeight + 0.2f, 0});
  builder.Shape(head.transform(), "Cabin", Mesh::Box({1.0f, 0.6f, 1.1f}), {0, 0.35f, 0}, {}, STEEL, true);
  builder.Shape(head.transform(), "Canopy", Mesh::Box({0.6f, 0.22f, 0.3f}), {0, 0.5f, 0.5f}, {}, GLASS);
  GameObject& mount = builder.Node(head.transform(), "Cannon Mount", {0, 0.35f, 0.2f}, {0, 0, 90});
  GameObject& cannon = builder.Node(mount.transform(), "Cannon", {}, {0, builder.Wreck() ? -20.0f : 0.0f, 0});
  for (float x : {-0.62f, 0.62f}) {
    // In the cannon's frame local y points across the mech, so the arms sit along y.
    builder.Shape(cannon.transform(), "Arm", Mesh::Box({0.25f, 0.2f, 0.5f}), {0, x, 0.1f}, {}, STEEL, true);
    builder.Shape(cannon.transform(), "Barrel", Mesh::Cylinder(0.06f, 1.0f, 10), {0, x, 0.75f}, {90, 0, 0}, GUN);
  }
  if (!tank) return;
  // Shots leave between the two barrels.
  AddMuzzle(builder, cannon.transform(), 1.25f, *tank);
  tank->head = &head.transform();
  tank->cannon = &cannon.transform();
  tank->animator = animator;
  AddEngineSounds(object, *tank);
}

bool BuildModel(std::string_view model, GameObject& object, Tank* tank, bool wreck) {
  ModelBuilder builder(object, wreck);
  if (const HullModel* hull = FindHull(model)) {
    BuildHull(*hull, builder, tank);
    return true;
  }
  if (model == "BasicMech") {
    BuildMech(builder, tank);
    return true;
  }
  return false;
}

}  // namespace

bool TankModels::Exists(std::string_view model) {
  return std::find(MODELS.begin(), MODELS.end(), model) != MODELS.end();
}

bool TankModels::Build(std::string_view model, Tank& tank) {
  if (!Exists(model)) return false;
  return BuildModel(model, tank.gameObject(), &tank, false);
}

bool TankModels::BuildWreck(std::string_view model, GameObject& object) {
  if (!Exists(model)) return false;
  return BuildModel(model, object, nullptr, true);
}

}  // namespace battlefield
