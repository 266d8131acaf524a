// The smoke trail behind a shot, and the copy of it each player's last shot leaves behind.
#include <memory>

#include "battlefield/projectiles/projectile.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "engine/resources.h"
#include "engine/settings.h"
#include "engine/trail.h"
#include "foundation/my_engine.h"

namespace battlefield {
namespace {

constexpr std::string_view TRAIL_MATERIAL = "Trail";

// The shader is fixed here, but colour and transparency can come from the resource. Each current
// value is passed as its own fallback, so a missing resource or a missing key leaves the defaults
// standing.
engine::Material TrailMaterial() {
  engine::Material material;
  material.shader = engine::Material::Shader::Unlit;
  material.transparent = true;
  if (const engine::Template* resource = engine::Resources::Load(TRAIL_MATERIAL)) {
    engine::Settings settings(resource->data, resource->path);
    material.color = settings.Get<engine::Color>("color", material.color);
    material.transparent = settings.Get<bool>("transparent", material.transparent);
  }
  return material;
}

// Two crossed ribbons along the points, each drawn from both sides, so the baked trail
// reads from any camera angle without facing one.
std::shared_ptr<engine::Mesh> RibbonMesh(const std::vector<engine::Vector3>& points, float width,
                                         engine::Color color) {
  auto mesh = std::make_shared<engine::Mesh>();
  float half = width * 0.5f;
  for (int ribbon = 0; ribbon < 2; ++ribbon) {
    auto base = static_cast<std::uint32_t>(mesh->vertices.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      // The direction runs from the previous point to the next, with the indices clamped at both
      // ends. With three points, i = 0 uses p1 - p0, i = 1 uses p2 - p0 and i = 2 uses p2 - p1.
      engine::Vector3 along = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
      engine::Vector3 side = engine::Vector3::Cross(engine::Vector3::Up(), along).Normalized();
      // A path going straight up or down is parallel to Up, so the cross product is zero and a
      // fixed side must stand in, or the ribbon would have no width.
      if (side.SqrMagnitude() == 0) side = engine::Vector3::Right();
      engine::Vector3 offset = ribbon == 0 ? side : engine::Vector3::Cross(along.Normalized(), side).Normalized();
      // Still zero when the neighbouring points coincide and there is no direction to cross with.
      if (offset.SqrMagnitude() == 0) offset = engine::Vector3::Up();
      engine::Vector3 normal = engine::Vector3::Cross(along, offset).Normalized();
      mesh->vertices.push_back(points[i] + offset * half);
      mesh->vertices.push_back(points[i] - offset * half);
      for (int k = 0; k < 2; ++k) {
        mesh->normals.push_back(normal);
        mesh->colors.push_back(color);
      }
    }
    for (std::uint32_t i = 0; i + 1 < points.size(); ++i) {
      // Each point added two vertices, so a and b belong to point i, c and d to the next. For
      // three points the second ribbon has base 6, and its i = 1 joins 8, 9, 10 and 11. The last
      // two triangles repeat the first two with reversed winding.
      std::uint32_t a = base + 2 * i, b = a + 1, c = a + 2, d = a + 3;
      mesh->triangles.insert(mesh->triangles.end(), {a, c, b, b, c, d, a, b, c, b, d, c});
    }
  }
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace

std::string Projectile::TrailName(const foundation::Player& player) { return player.PlayerId() + "-Trail"; }

// An existing trail makes a second call do nothing.
void Projectile::AddTrail() {
  if (!trails || trail || engine::Engine::IsHeadless() || !foundation::MyEngine::Presenting()) return;
  auto& renderer = gameObject().AddComponent<engine::TrailRenderer>();
  renderer.time = TRAIL_SECONDS;
  renderer.startWidth = renderer.endWidth = TRAIL_WIDTH;
  engine::Color color = owner ? owner->PlayerColor() : engine::Color{1, 1, 1, 1};
  renderer.startColor = renderer.endColor = color;
  trail = &renderer;
}

void Projectile::KeepTrail() {
  engine::TrailRenderer* renderer = trail.Get();
  if (!renderer || !owner) return;
  std::vector<engine::Vector3> points;
  for (const engine::TrailRenderer::Point& point : renderer->Points()) points.push_back(point.position);
  // The projectile's present position closes the ribbon, so it reaches the end of the flight even
  // if the renderer has no point there yet.
  points.push_back(transform().Position());
  if (points.size() < 2) return;
  engine::GameObject* kept = engine::GameObject::Create(TrailName(*owner));
  engine::Material material = TrailMaterial();
  // One width and one colour are enough for the whole mesh because AddTrail gives the renderer
  // equal start and end values.
  kept->AddComponent<engine::MeshRenderer>(RibbonMesh(points, renderer->startWidth, renderer->startColor), material);
}

}  // namespace battlefield
