/*
 * Builds the course's objects in code. Markers, barriers and the bullseye are each a root object
 * standing on the ground with one box collider, and coloured meshes hung on it as child parts. The
 * parts have no colliders, so what a tank or shell meets is the root's box and not the drawn
 * shape. Markers and the bullseye are returned inactive and must be activated to take part, while
 * barriers stand from the start. The crate is made differently, by dropping an item from above.
 */
#include "tutorial/tutorial_props.h"

#include "battlefield/items/item.h"
#include "battlefield/projectiles/auto_destroy.h"
#include "battlefield/utilities/pickup_item.h"
#include "engine/collider.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "tutorial/drive_in_marker.h"
#include "tutorial/tutorial_course.h"

namespace tutorial {
namespace {

using engine::Color;
using engine::Vector3;

constexpr float MARKER_RADIUS = 2.2f;
constexpr float MARKER_HEIGHT = 4;
constexpr Color MARKER_COLOR{1.0f, 0.72f, 0.2f, 0.38f};
// Thin along x, the way the tank drives, and 12 wide along z: a barrier at z = 100 closes the way
// from 94 to 106.
constexpr Vector3 BARRIER_SIZE{1, 2.2f, 12};
constexpr Color BARRIER_COLOR{0.55f, 0.36f, 0.18f, 1};
// The bullseye's rings from the outside in, and how far the board stands off the ground.
constexpr float RING_RADII[] = {2.4f, 1.8f, 1.2f, 0.6f};
constexpr Color RING_COLORS[] = {{0.85f, 0.12f, 0.1f, 1}, {0.95f, 0.95f, 0.92f, 1}, {0.85f, 0.12f, 0.1f, 1},
                                 {0.95f, 0.95f, 0.92f, 1}};
// With the outer ring's radius of 2.4 the board reaches from 0.6 to 5.4 above the ground, inside
// the 6.5 high hit box.
constexpr float BOARD_CENTRE = 3;
constexpr float RING_DEPTH = 0.25f;
// The bullseye counts as hit anywhere within this box around the board: generous, since
// it is the first shot a new player fires.
constexpr Vector3 BULLSEYE_BOX{4, 6.5f, 6.5f};
constexpr float CRATE_DROP_HEIGHT = 10;

// Hangs a mesh on the parent. Position and rotation are local, so `at` is measured from the
// parent's origin on the ground.
engine::MeshRenderer& Shape(engine::GameObject& parent, std::shared_ptr<engine::Mesh> mesh, Color color, Vector3 at,
                            engine::Quaternion rotation = engine::Quaternion::Identity()) {
  engine::GameObject* part = engine::GameObject::Create(parent.name + " Part");
  part->transform().SetParent(&parent.transform(), false);
  part->transform().localPosition = at;
  part->transform().localRotation = rotation;
  auto& renderer = part->AddComponent<engine::MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.material.color = color;
  return renderer;
}

engine::GameObject& At(const char* name, engine::Vector2 spot) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->transform().SetPosition(TutorialCourse::OnGround(spot));
  return *object;
}

}  // namespace

engine::GameObject& TutorialProps::Marker(const char* name, engine::Vector2 spot) {
  engine::GameObject& marker = At(name, spot);
  auto& area = marker.AddComponent<engine::BoxCollider>();
  area.isTrigger = true;
  // The trigger is a square 4.4 wide around a round column of the same width, so its corners reach
  // a little beyond the glow.
  area.size = {MARKER_RADIUS * 2, MARKER_HEIGHT, MARKER_RADIUS * 2};
  area.center = {0, MARKER_HEIGHT / 2, 0};
  marker.AddComponent<DriveInMarker>();
  auto& glow = Shape(marker, engine::Mesh::Cylinder(MARKER_RADIUS, MARKER_HEIGHT, 32), MARKER_COLOR,
                     {0, MARKER_HEIGHT / 2, 0});
  glow.material.shader = engine::Material::Shader::Unlit;
  glow.material.transparent = true;
  marker.SetActive(false);
  return marker;
}

engine::GameObject& TutorialProps::Barrier(const char* name, engine::Vector2 spot) {
  engine::GameObject& barrier = At(name, spot);
  // Sunk a little, so no gap shows where the ground dips.
  const Vector3 centre{0, BARRIER_SIZE.y / 2 - 0.3f, 0};
  // Not a trigger, so the wall is solid. Box and mesh share size and centre and reach from 0.3
  // below the ground to 1.9 above it; change them together.
  auto& wall = barrier.AddComponent<engine::BoxCollider>();
  wall.size = BARRIER_SIZE;
  wall.center = centre;
  Shape(barrier, engine::Mesh::Box(BARRIER_SIZE), BARRIER_COLOR, centre);
  return barrier;
}

engine::GameObject& TutorialProps::Bullseye(engine::Vector2 spot) {
  engine::GameObject& target = At("Bullseye", spot);
  auto& box = target.AddComponent<engine::BoxCollider>();
  box.size = BULLSEYE_BOX;
  box.center = {0, BULLSEYE_BOX.y / 2, 0};
  target.AddComponent<battlefield::AutoDestroy>().destroyUponHit = true;
  // Discs on their side, facing the way the tank comes from, each a little nearer it.
  const engine::Quaternion facing = engine::Quaternion::Euler(0, 0, 90);
  // Each disc is 0.25 thick and set 0.125 nearer the tank than the one before. The front faces so
  // lie at x = -0.125, -0.25, -0.375 and -0.5, and no two coincide and flicker.
  for (int ring = 0; ring < 4; ++ring)
    Shape(target, engine::Mesh::Cylinder(RING_RADII[ring], RING_DEPTH, 40), RING_COLORS[ring],
          {-RING_DEPTH * 0.5f * ring, BOARD_CENTRE, 0}, facing);
  // The post rises from the ground to the board's centre, on the +x side so that the discs hide
  // its upper part from the approaching tank.
  Shape(target, engine::Mesh::Box({0.3f, BOARD_CENTRE, 0.3f}), BARRIER_COLOR, {0.4f, BOARD_CENTRE / 2, 0});
  target.SetActive(false);
  return target;
}

engine::GameObject* TutorialProps::Crate(const std::string& itemPath, engine::Vector2 spot) {
  battlefield::Item* item = battlefield::Item::Create(itemPath);
  if (!item) return nullptr;
  battlefield::PickupItem* crate =
      battlefield::PickupItem::Drop(*item, TutorialCourse::OnGround(spot) + Vector3::Up() * CRATE_DROP_HEIGHT);
  // The crate holds a copy.
  engine::Object::Destroy(&item->gameObject());
  // The temporary item is destroyed by now whether or not the drop succeeded.
  return crate ? &crate->gameObject() : nullptr;
}

}  // namespace tutorial
