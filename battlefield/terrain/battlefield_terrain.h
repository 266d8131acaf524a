#pragma once
// The battlefield's landscape in the scene: owns the terrain data, makes it solid with a
// heightfield collider over the same height array, and draws it blended from three ground
// layers. A height change (a crater) reaches the drawn mesh as just its patch.
#include <array>
#include <memory>
#include <optional>

#include "battlefield/terrain/landscape_scenery.h"
#include "battlefield/terrain/terrain_layer.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/terrain_data.h"

namespace engine {
class HeightfieldCollider;
class MeshRenderer;
}  // namespace engine

namespace battlefield {

class BattlefieldTerrain : public engine::Behaviour {
 public:
  explicit BattlefieldTerrain(std::shared_ptr<engine::TerrainData> data = std::make_shared<engine::TerrainData>());
  ~BattlefieldTerrain() override;

  // Looks of layers 0, 1 and 2; an empty slot keeps the material's default colour.
  std::array<std::optional<TerrainLayer>, 3> layers;
  // The sky and sun to show it under.
  LandscapeScenery scenery;

  const std::shared_ptr<engine::TerrainData>& Data() const { return data_; }
  // Adds the collider and the drawn mesh over the data as it is now; later height and
  // weight changes follow by themselves. Once only.
  void Build();

  engine::HeightfieldCollider* Collider() const { return collider_; }
  engine::MeshRenderer* Renderer() const { return renderer_; }

 private:
  void Unlisten();

  std::shared_ptr<engine::TerrainData> data_;
  engine::HeightfieldCollider* collider_ = nullptr;
  engine::MeshRenderer* renderer_ = nullptr;
  engine::Event<const engine::TerrainRegion&>::ListenerId heightsListener_ = 0;
  engine::Event<const engine::TerrainRegion&>::ListenerId weightsListener_ = 0;
  engine::Event<>::ListenerId resizeListener_ = 0;
};

}  // namespace battlefield
