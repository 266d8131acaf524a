#pragma once
// The looks of shells, bombs, the airstrike marker, the jet, parachutes, crates, debris and
// the shop's armour and utility items, built in code and named by templates
// ({"type": "OrdnanceModel", "model": "Shell", "color": [r, g, b]}).
#include <array>
#include <memory>
#include <string_view>

#include "engine/math.h"
#include "engine/mesh.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace battlefield {

class OrdnanceModels {
 public:
  static constexpr std::array<std::string_view, 12> MODELS = {
      "Shell", "Heavy Shell", "Piercing Shell", "Bomb", "Marker", "Jet", "Round Parachute",
      "Parachute", "Crate", "Debris", "Armor Plate", "Canister"};

  OrdnanceModels() = delete;

  static bool Exists(std::string_view model);
  // The model's mesh, with `color` as its main colour; null for an unknown model.
  static std::shared_ptr<engine::Mesh> Build(std::string_view model, engine::Color color);
  // Adds a renderer of the model to the object; null, with nothing added, for an unknown one.
  static engine::MeshRenderer* Attach(std::string_view model, engine::Color color, engine::GameObject& object);
};

}  // namespace battlefield
