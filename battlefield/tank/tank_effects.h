#pragma once
// The tank's effects, made in code and named by effect templates
// ({"type": "TankEffect", "effect": "Explosion"}): the muzzle flash, the explosion of a
// destroyed tank with its debris, smoke and sound, and the smoke of a burning wreck.
#include <array>
#include <string_view>

namespace engine {
class GameObject;
}

namespace battlefield {

class TankEffects {
 public:
  static constexpr std::array<std::string_view, 3> EFFECTS = {"Muzzle Flash", "Explosion", "Wreck Smoke"};

  TankEffects() = delete;

  // Adds the effect's particle systems (and sound) to the object, the longest-lived first so
  // that the effect lasts as long as it. False, with nothing added, for an unknown effect.
  static bool Build(std::string_view effect, engine::GameObject& object);
};

}  // namespace battlefield
