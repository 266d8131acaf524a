#pragma once
// The effects of shells and strikes, made in code and named by effect templates
// ({"type": "OrdnanceEffect", "effect": "Explosion", "radius": 5.5}): the fireball, smoke,
// dust and thrown dirt of an explosion, sized to its blast radius in metres; the signal
// smoke of an airstrike marker; the sparkle of a used utility. Sounds and physical debris
// come from the template's other components and children.
#include <array>
#include <string_view>

namespace engine {
class GameObject;
struct Template;
}  // namespace engine

namespace battlefield {

class OrdnanceEffects {
 public:
  static constexpr std::array<std::string_view, 3> EFFECTS = {"Explosion", "Signal Smoke", "Sparkle"};

  OrdnanceEffects() = delete;

  // Adds the effect's particle systems to the object, the longest-lived first so that the
  // effect lasts as long as it; `radius` sizes an explosion to its blast. False, with
  // nothing added, for an unknown effect.
  static bool Build(std::string_view effect, float radius, engine::GameObject& object);
  // A copy of an effect template whose explosions take `radius`, so that one template serves
  // blasts of every size; a radius of 0 or less keeps the template's own.
  static engine::Template SizedTo(const engine::Template& effect, float radius);
};

}  // namespace battlefield
