// Building the camera rig and its wind indicator for the battlefield scene.
#include <memory>

#include "battlefield/camera/game_camera.h"
#include "engine/game_object.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"

namespace battlefield {
namespace {

using engine::Vector3;

constexpr float START_ZOOM = -18;
constexpr float START_PITCH = 25;
// In front of the view, on its left between the tank panel and the pad.
constexpr Vector3 WIND_POINTER_PLACE{0, -0.3f, 8};
constexpr engine::Color WIND_POINTER_COLOR{0.98f, 0.56f, 0.13f, 1};

// An arrow along +z: a shaft and a cone for its head.
std::shared_ptr<engine::Mesh> ArrowMesh() {
  auto arrow = std::make_shared<engine::Mesh>();
  engine::Quaternion alongZ = engine::Quaternion::Euler(90, 0, 0);
  arrow->Append(*engine::Mesh::Cylinder(0.09f, 1.0f, 16), engine::Matrix4x4::TRS({0, 0, -0.25f}, alongZ, Vector3::One()));
  arrow->Append(*engine::Mesh::Cone(0.28f, 0.55f, 20), engine::Matrix4x4::TRS({0, 0, 0.25f}, alongZ, Vector3::One()));
  arrow->RecalculateBounds();
  return arrow;
}

engine::GameObject* Child(const char* name, engine::GameObject& parent) {
  engine::GameObject* child = engine::GameObject::Create(name);
  child->transform().SetParent(&parent.transform(), false);
  return child;
}

}  // namespace

GameCamera& GameCamera::CreateRig() {
  // The camera finds its view, its rig parts and the wind indicator when it wakes.
  return CreateRigObjects().AddComponent<GameCamera>();
}

engine::GameObject& GameCamera::CreateRigObjects() {
  engine::GameObject* pivot = engine::GameObject::Create("Game Camera");
  engine::GameObject* roll = Child("Camera Roll", *pivot);
  roll->transform().localRotation = engine::Quaternion::Euler(START_PITCH, 0, 0);
  engine::GameObject* zoom = Child("Camera Z", *roll);
  zoom->transform().localPosition = {0, 0, START_ZOOM};
  engine::GameObject* view = Child("Main Camera", *zoom);
  view->tag = "MainCamera";
  engine::Camera& camera = view->AddComponent<engine::Camera>();
  camera.farClipPlane = 3000;

  engine::GameObject* wind = Child("Wind Pointer", *view);
  wind->transform().localPosition = WIND_POINTER_PLACE;
  wind->transform().localScale = Vector3::One() * 1.3f;
  auto& renderer = wind->AddComponent<engine::MeshRenderer>();
  renderer.mesh = ArrowMesh();
  renderer.material.color = WIND_POINTER_COLOR;
  renderer.material.shininess = 24;

  return *pivot;
}

}  // namespace battlefield
