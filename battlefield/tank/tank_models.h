#pragma once
// The tank models, built in code and named by a tank template's "model" setting: the body,
// its collider and wheel axes, the turret and cannon with their muzzle points, the engine
// sound sources and the look. Parts tagged "PrimaryColor" take the owner's colour.
#include <array>
#include <string_view>

namespace engine {
class GameObject;
}

namespace battlefield {

class Tank;

class TankModels {
 public:
  static constexpr std::array<std::string_view, 4> MODELS = {"Basic Tank", "T34", "BasicMech", "SKP-1"};

  TankModels() = delete;

  static bool Exists(std::string_view model);
  // Builds the model on the tank's object and fills in the tank's parts. False, with
  // nothing built, for an unknown model.
  static bool Build(std::string_view model, Tank& tank);
  // The model's look alone, burnt dark, on a body that settles where it lies.
  static bool BuildWreck(std::string_view model, engine::GameObject& object);
};

}  // namespace battlefield
