#include "battlefield/terrain/battlefield_terrain.h"

#include "battlefield/terrain/terrain_mesh.h"
#include "engine/collider.h"
#include "engine/mesh_renderer.h"

namespace battlefield {

BattlefieldTerrain::BattlefieldTerrain(std::shared_ptr<engine::TerrainData> data) : data_(std::move(data)) {}

// The data may outlive this object (a stored map keeps it), so its events must forget us.
BattlefieldTerrain::~BattlefieldTerrain() { Unlisten(); }

void BattlefieldTerrain::Unlisten() {
  if (!data_) return;
  data_->HeightsChanged().RemoveListener(heightsListener_);
  data_->AlphamapsChanged().RemoveListener(weightsListener_);
  data_->Resized().RemoveListener(resizeListener_);
}

void BattlefieldTerrain::Build() {
  if (collider_ || !data_) return;
  collider_ = &gameObject().AddComponent<engine::HeightfieldCollider>(data_);

  engine::Material material;
  material.shader = engine::Material::Shader::Terrain;
  for (int layer = 0; layer < 3; ++layer)
    if (layers[layer]) material.layerColors[layer] = layers[layer]->color;
  // The shader has one noise scale; the lowest layer covers most of the ground.
  if (layers[0]) material.noiseScale = layers[0]->noiseScale;
  renderer_ = &gameObject().AddComponent<engine::MeshRenderer>(TerrainMesh::Build(*data_), material);

  heightsListener_ = data_->HeightsChanged().AddListener([this](const engine::TerrainRegion& region) {
    TerrainMesh::Refresh(*renderer_->mesh, *data_, region);
  });
  weightsListener_ = data_->AlphamapsChanged().AddListener(
      [this](const engine::TerrainRegion&) { TerrainMesh::Paint(*renderer_->mesh, *data_); });
  resizeListener_ = data_->Resized().AddListener([this] { renderer_->mesh = TerrainMesh::Build(*data_); });
}

}  // namespace battlefield
