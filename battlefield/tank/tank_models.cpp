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
#include "battlefield/tank/tank_shapes.h"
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
constexpr Color WHEEL{0.2f, 0.21f, 0.2f, 1};
// How much light a burnt-out wreck still gives back.
constexpr float WRECK_SHADE = 0.28f;
constexpr float SUSPENSION = 0.25f;

// A burnt-out hull rocks on the terrain's triangles a little faster than the default sleep
// speeds, and would stay in every contact test for the rest of the round.
void LetWreckSleep(engine::RigidBody& body) {
  body.sleepLinearThreshold = 0.25f;
  body.sleepAngularThreshold = 0.5f;
}
// On its wheels a standing tank ends every step with one step of gravity's speed (about
// 0.2), which the suspension takes off again in the next: above the default sleep speed, it
// would stay awake, and in every contact test, for the whole round.
constexpr float STANDING_SLEEP_SPEED = 0.25f;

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

// The hull vehicles differ only in these measures. The body, collider, wheel axes, turret
// pivot and cannon come from the first group; the rest only shapes how the model looks.
struct HullModel {
  Vector3 hull;
  // Hull bottom above the ground at rest.
  float clearance;
  int axes;
  float axleSpacing;
  float wheelRadius;
  // Wheel axes stand this far outside the hull's sides.
  float wheelOffset;
  Vector3 turret;
  float turretZ;
  float barrelLength;
  float barrelRadius;
  // The cannon rises for negative angles (its controller inverts the input).
  bool invertedCannon;
  float mass;

  // Tracked models hide their wheels inside the tracks, and run on this many road wheels.
  bool tracks;
  int roadWheels;
  float roadWheelRadius;
  // The upper hull's deck (width, length) and how far back it sits from the middle; a deck
  // shorter than the hull slopes its front and rear plates.
  engine::Vector2 deck;
  float deckShift;
  // A round turret, or a fixed-looking casemate (which still turns).
  bool casemate;
  // The turret's roof (width, length) over its base, and how far back it leans.
  engine::Vector2 turretRoof;
  float turretLean;
  bool muzzleBrake;
  // Fuel drums on the rear deck.
  bool drums;
};

const HullModel* FindHull(std::string_view model) {
  static const HullModel basic{.hull = {1.5f, 0.5f, 2.3f}, .clearance = 0.3f, .axes = 2, .axleSpacing = 1.5f,
                               .wheelRadius = 0.35f, .wheelOffset = 0.05f, .turret = {1.0f, 0.35f, 1.0f},
                               .turretZ = -0.1f, .barrelLength = 1.3f, .barrelRadius = 0.07f, .invertedCannon = false,
                               .mass = 120, .tracks = true, .roadWheels = 5, .roadWheelRadius = 0.2f,
                               .deck = {1.45f, 1.7f}, .deckShift = -0.15f, .casemate = false,
                               .turretRoof = {0.8f, 0.75f}, .turretLean = -0.06f, .muzzleBrake = false,
                               .drums = false};
  static const HullModel t34{.hull = {1.6f, 0.55f, 2.6f}, .clearance = 0.3f, .axes = 3, .axleSpacing = 0.95f,
                             .wheelRadius = 0.33f, .wheelOffset = 0.12f, .turret = {1.1f, 0.42f, 1.25f},
                             .turretZ = 0.15f, .barrelLength = 1.8f, .barrelRadius = 0.06f, .invertedCannon = true,
                             .mass = 140, .tracks = true, .roadWheels = 5, .roadWheelRadius = 0.22f,
                             .deck = {1.5f, 1.45f}, .deckShift = -0.3f, .casemate = false,
                             .turretRoof = {0.85f, 0.8f}, .turretLean = -0.12f, .muzzleBrake = false, .drums = true};
  static const HullModel skp{.hull = {1.7f, 0.6f, 3.0f}, .clearance = 0.35f, .axes = 3, .axleSpacing = 1.05f,
                             .wheelRadius = 0.4f, .wheelOffset = 0.05f, .turret = {1.3f, 0.6f, 1.4f},
                             .turretZ = -0.5f, .barrelLength = 2.3f, .barrelRadius = 0.09f, .invertedCannon = false,
                             .mass = 170, .tracks = false, .roadWheels = 0, .roadWheelRadius = 0,
                             .deck = {1.3f, 2.5f}, .deckShift = 0.05f, .casemate = true,
                             .turretRoof = {1.0f, 1.1f}, .turretLean = -0.1f, .muzzleBrake = true, .drums = false};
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

// Tracks with road wheels along each side, or, for a wheeled model, arches over its tyres.
void BuildRunningGear(const HullModel& model, ModelBuilder& builder, float side) {
  Transform& root = builder.Root();
  const float length = model.hull.z + 0.3f;
  if (!model.tracks) {
    for (float x : {-side, side})
      builder.Shape(root, "Wheel Arch", TankShapes::TaperedBox({0.3f, 0.12f, length - 0.2f}, {0.22f, length - 0.5f}),
                    {x, model.clearance + model.hull.y * 0.55f, 0}, {}, STEEL, true);
    return;
  }
  // Its top meets the upper hull (see BuildHull).
  const float width = 0.34f, height = model.roadWheelRadius * 2 + 0.2f;
  for (float x : {-side, side}) {
    builder.Shape(root, "Track", TankShapes::TrackLoop(width, height, length), {x, height * 0.5f + 0.02f, 0}, {},
                  TRACK);
    const float outside = x + (x < 0 ? -1.0f : 1.0f) * (width * 0.5f + 0.02f);
    const float spacing = (length - height) / std::max(model.roadWheels - 1, 1);
    for (int i = 0; i < model.roadWheels; ++i) {
      const float z = -(length - height) * 0.5f + i * spacing;
      builder.Shape(root, "Road Wheel", Mesh::Cylinder(model.roadWheelRadius, 0.08f, 18),
                    {outside, model.roadWheelRadius + 0.06f, z}, {0, 0, 90}, WHEEL);
      builder.Shape(root, "Hub", Mesh::Cylinder(model.roadWheelRadius * 0.35f, 0.1f, 10),
                    {outside, model.roadWheelRadius + 0.06f, z}, {0, 0, 90}, GUN);
    }
    // Sprocket at the rear, idler at the front, both riding high in the loop's ends.
    for (float z : {-(length - height) * 0.5f, (length - height) * 0.5f})
      builder.Shape(root, "Sprocket", Mesh::Cylinder(height * 0.38f, 0.1f, 12), {outside, height * 0.55f, z},
                    {0, 0, 90}, GUN);
  }
}

void BuildHull(const HullModel& model, ModelBuilder& builder, Tank* tank) {
  Transform& root = builder.Root();
  GameObject& object = root.gameObject();
  const Vector3 hull = model.hull;
  const float side = hull.x * 0.5f + model.wheelOffset;

  auto& body = object.AddComponent<engine::RigidBody>();
  body.mass = model.mass;
  body.drag = 0.05f;
  body.angularDrag = 0.5f;
  if (builder.Wreck()) LetWreckSleep(body);
  else body.sleepLinearThreshold = STANDING_SLEEP_SPEED;
  // One box over hull and turret, so a shell striking the turret counts as a direct hit.
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.size = {hull.x, hull.y + model.turret.y, hull.z};
  box.center = {0, model.clearance + box.size.y * 0.5f, 0};
  box.friction = 0.8f;

  // A lower hull narrowing to a wedge nose, under an upper hull that spans the tracks.
  // Over tracks the upper hull starts above them, as their fenders.
  const float trackTop = model.roadWheelRadius * 2 + 0.22f;
  const float lowerTop = std::max(model.clearance + hull.y * 0.45f, model.tracks ? trackTop : 0.0f);
  const float lowerHeight = lowerTop - model.clearance, upperHeight = model.clearance + hull.y - lowerTop;
  const float span = model.tracks ? (side + 0.19f) * 2 : hull.x;
  builder.Shape(root, "Lower Hull", TankShapes::TaperedBox({hull.x - 0.3f, lowerHeight, hull.z - 0.45f}, {hull.x - 0.3f, hull.z}),
                {0, model.clearance + lowerHeight * 0.5f, 0}, {}, STEEL, true);
  builder.Shape(root, "Hull", TankShapes::TaperedBox({span, upperHeight, hull.z + 0.1f}, model.deck, model.deckShift),
                {0, model.clearance + lowerHeight + upperHeight * 0.5f, 0}, {}, STEEL, true);
  // Engine deck grille and exhausts at the rear.
  const float deckTop = model.clearance + hull.y;
  const float rear = model.deckShift - model.deck.y * 0.5f;
  builder.Shape(root, "Engine Grille", Mesh::Box({model.deck.x * 0.6f, 0.03f, 0.4f}), {0, deckTop, rear + 0.3f}, {}, GUN);
  for (float x : {-0.3f, 0.3f})
    builder.Shape(root, "Exhaust", Mesh::Cylinder(0.06f, 0.25f, 8),
                  {x * hull.x / 1.5f, model.clearance + hull.y * 0.6f, -hull.z * 0.5f - 0.08f}, {90, 0, 0}, GUN);
  if (model.drums) {
    for (float x : {-1.0f, 1.0f})
      builder.Shape(root, "Fuel Drum", Mesh::Cylinder(0.13f, 0.5f, 12), {x * (side + 0.05f), deckTop - 0.05f, -hull.z * 0.32f},
                    {90, 0, 0}, STEEL, true);
  }
  if (!model.tracks) {
    // Stowage boxes along the sides of the wheeled hull.
    for (float x : {-1.0f, 1.0f})
      builder.Shape(root, "Stowage", Mesh::Box({0.14f, 0.22f, hull.z * 0.45f}),
                    {x * (hull.x * 0.5f + 0.02f), model.clearance + hull.y * 0.78f, hull.z * 0.12f}, {}, STEEL, true);
  }
  BuildRunningGear(model, builder, side);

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
        builder.Shape(tyre.transform(), "Rim", Mesh::Cylinder(model.wheelRadius * 0.55f, 0.32f, 12), {}, {}, WHEEL);
        tyre.AddComponent<WheelPose>(wheel);
      }
      (x < 0 ? axis.leftWheel : axis.rightWheel) = &wheel;
    }
    if (tank) tank->wheelAxis.push_back(axis);
  }

  const float turretBase = model.clearance + hull.y;
  Vector3 headEuler = builder.Wreck() ? Vector3{4, 23, -6} : Vector3{};
  GameObject& head = builder.Node(root, "Turret", {0, turretBase, model.turretZ}, headEuler);
  const Vector3 turret = model.turret;
  if (model.casemate) {
    builder.Shape(head.transform(), "Casemate", TankShapes::TaperedBox(turret, model.turretRoof, model.turretLean),
                  {0, turret.y * 0.5f, 0}, {}, STEEL, true);
    builder.Shape(head.transform(), "Sight", Mesh::Box({0.18f, 0.14f, 0.22f}),
                  {turret.x * 0.3f, turret.y + 0.07f, turret.z * 0.2f}, {}, GUN);
  } else {
    builder.Shape(head.transform(), "Turret Shell", TankShapes::TaperedBox(turret, model.turretRoof, model.turretLean),
                  {0, turret.y * 0.5f, 0}, {}, STEEL, true);
    // The bustle overhangs the turret ring at the back.
    builder.Shape(head.transform(), "Bustle",
                  TankShapes::TaperedBox({turret.x * 0.7f, turret.y * 0.6f, 0.3f}, {turret.x * 0.6f, 0.25f}),
                  {0, turret.y * 0.55f, -turret.z * 0.5f - 0.12f}, {}, STEEL, true);
    builder.Shape(head.transform(), "Cupola", Mesh::Cylinder(0.16f, 0.14f, 14),
                  {0.2f, turret.y + 0.07f, -0.2f}, {}, STEEL, true);
    builder.Shape(head.transform(), "Hatch", Mesh::Cylinder(0.13f, 0.03f, 12), {0.2f, turret.y + 0.15f, -0.2f}, {},
                  GUN);
  }
  float mountZ = turret.z * 0.5f;
  GameObject& mount = builder.Node(head.transform(), "Cannon Mount", {0, turret.y * 0.5f, mountZ},
                                   {0, 0, model.invertedCannon ? -90.0f : 90.0f});
  Vector3 cannonEuler = builder.Wreck() ? Vector3{0, model.invertedCannon ? 12.0f : -12.0f, 0} : Vector3{};
  GameObject& cannon = builder.Node(mount.transform(), "Cannon", {}, cannonEuler);
  builder.Shape(cannon.transform(), "Mantlet", TankShapes::TaperedBox({0.32f, 0.3f, 0.42f}, {0.24f, 0.3f}), {}, {90, 0, 0},
                STEEL, true);
  builder.Shape(cannon.transform(), "Barrel", Mesh::Cylinder(model.barrelRadius, model.barrelLength, 14),
                {0, 0, model.barrelLength * 0.5f}, {90, 0, 0}, GUN);
  builder.Shape(cannon.transform(), "Barrel Sleeve", Mesh::Cylinder(model.barrelRadius * 1.5f, model.barrelLength * 0.3f, 14),
                {0, 0, model.barrelLength * 0.2f}, {90, 0, 0}, GUN);
  if (model.muzzleBrake) {
    builder.Shape(cannon.transform(), "Muzzle Brake", Mesh::Box(Vector3::One() * (model.barrelRadius * 2.6f)),
                  {0, 0, model.barrelLength}, {}, GUN);
  } else {
    builder.Shape(cannon.transform(), "Muzzle", Mesh::Cylinder(model.barrelRadius * 1.3f, 0.12f, 14),
                  {0, 0, model.barrelLength - 0.06f}, {90, 0, 0}, GUN);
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
  if (builder.Wreck()) LetWreckSleep(body);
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
    builder.Shape(hip.transform(), "Hip Joint", Mesh::Cylinder(0.16f, 0.3f, 12), {}, {0, 0, 90}, GUN);
    builder.Shape(knee.transform(), "Knee Joint", Mesh::Cylinder(0.13f, 0.26f, 12), {}, {0, 0, 90}, GUN);
    builder.Shape(knee.transform(), "Shin", TankShapes::TaperedBox({0.16f, 0.62f, 0.2f}, {0.22f, 0.28f}),
                  {0, -0.3f, -0.04f}, {}, STEEL);
    builder.Shape(knee.transform(), "Foot", TankShapes::TaperedBox({0.34f, 0.1f, 0.56f}, {0.24f, 0.36f}),
                  {0, -0.62f, 0.08f}, {}, TRACK);
    if (animator) animator->legs.push_back({&hip.transform(), x < 0 ? 0.0f : engine::PI});
  }

  GameObject& head = builder.Node(root, "Cockpit", {0, hipHeight + 0.2f, 0});
  builder.Shape(head.transform(), "Cabin", TankShapes::TaperedBox({1.0f, 0.6f, 1.1f}, {0.75f, 0.7f}, -0.12f),
                {0, 0.35f, 0}, {}, STEEL, true);
  builder.Shape(head.transform(), "Canopy", TankShapes::TaperedBox({0.6f, 0.2f, 0.12f}, {0.5f, 0.04f}),
                {0, 0.48f, 0.53f}, {}, GLASS);
  builder.Shape(head.transform(), "Antenna", Mesh::Cylinder(0.015f, 0.7f, 6), {-0.3f, 0.95f, -0.35f}, {}, GUN);
  GameObject& mount = builder.Node(head.transform(), "Cannon Mount", {0, 0.35f, 0.2f}, {0, 0, 90});
  GameObject& cannon = builder.Node(mount.transform(), "Cannon", {}, {0, builder.Wreck() ? -20.0f : 0.0f, 0});
  for (float x : {-0.62f, 0.62f}) {
    // In the cannon's frame local y points across the mech, so the arms sit along y.
    builder.Shape(cannon.transform(), "Arm", Mesh::Box({0.25f, 0.2f, 0.5f}), {0, x, 0.1f}, {}, STEEL, true);
    builder.Shape(cannon.transform(), "Barrel", Mesh::Cylinder(0.06f, 1.0f, 10), {0, x, 0.75f}, {90, 0, 0}, GUN);
    builder.Shape(cannon.transform(), "Shroud", Mesh::Cylinder(0.1f, 0.35f, 10), {0, x, 0.45f}, {90, 0, 0}, GUN);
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
