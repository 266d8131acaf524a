/*
 * Turns a map's settings into sky colours and a sun direction, then makes scene objects from them:
 * the sky is a sphere whose material carries the colours, the sun an object whose rotation aims
 * its light. Both creators hand back the added component, not the object.
 */
#include "battlefield/terrain/landscape_scenery.h"

#include <vector>

#include "engine/game_object.h"
#include "engine/light.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "engine/settings.h"
#include "engine/transform.h"

namespace battlefield {

namespace {

constexpr float SKY_RADIUS = 900;  // beyond the far corners of any battlefield

}  // namespace

LandscapeScenery LandscapeScenery::FromSettings(const engine::Settings& settings) {
  LandscapeScenery scenery;
  const auto colors = settings.Get("skyColors", std::vector<engine::Color>{});
  // A list of another length is dropped whole: two colours, or a missing field read as an empty
  // list, leave the three defaults.
  if (colors.size() == scenery.skyColors.size())
    for (std::size_t i = 0; i < colors.size(); ++i) scenery.skyColors[i] = colors[i];
  scenery.sunDirection = settings.Get("sunDirection", scenery.sunDirection);
  return scenery;
}

engine::MeshRenderer* LandscapeScenery::CreateSky() const {
  engine::Material material;
  material.shader = engine::Material::Shader::Sky;
  material.layerColors = skyColors;
  engine::GameObject* sky = engine::GameObject::Create("Sky");
  return &sky->AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(SKY_RADIUS), material);
}

engine::Light* LandscapeScenery::CreateSun() const {
  engine::GameObject* sun = engine::GameObject::Create("Sun");
  sun->transform().SetEulerAngles(sunDirection);
  return &sun->AddComponent<engine::Light>();
}

}  // namespace battlefield
