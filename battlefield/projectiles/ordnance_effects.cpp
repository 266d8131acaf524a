/*
 * Maps effect names to particle setups built on a given object, and rewrites explosion radii in
 * effect templates. The two halves meet in the template's JSON: SizedTo changes the radius stored
 * beside an explosion component, while Build takes a radius as an argument and uses it for the
 * explosion alone.
 */
#include "battlefield/projectiles/ordnance_effects.h"

#include "battlefield/effects/effect_builder.h"
#include "engine/game_object.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "engine/settings.h"

namespace battlefield {
namespace {

using engine::ParticleSystem;

// Red smoke rising from a landed marker until the strike comes.
void SignalSmoke(engine::GameObject& object) {
  EffectBuilder::PlumeLook look;
  look.seconds = 30;
  look.rate = 12;
  look.lifetime = {2, 3.5f};
  look.speed = {1.5f, 2.5f};
  look.size = {0.4f, 0.7f};
  look.growth = 4;
  look.spread = 12;
  // Negative gravity keeps the smoke rising, and the zero alpha of the end colour below fades it
  // out.
  look.gravity = -0.1f;
  look.start = {0.9f, 0.15f, 0.1f, 0.8f};
  look.end = {0.9f, 0.5f, 0.45f, 0};
  EffectBuilder::Plume(object, look);
}

// A burst whose sparks drift upwards under negative gravity and fade from pale green to
// transparent white.
void Sparkle(engine::GameObject& object) {
  ParticleSystem& sparks = EffectBuilder::Burst(object, 30, {0.5f, 1.1f});
  sparks.startSpeed = {1, 3};
  sparks.startSize = {0.1f, 0.25f};
  sparks.gravityModifier = -0.2f;
  sparks.radius = 0.8f;
  sparks.additive = true;
  sparks.startColor = {0.7f, 1, 0.6f, 1};
  sparks.endColor = {1, 1, 1, 0};
}

// The explosions of an object and of its children take the radius.
void Resize(nlohmann::json& object, float radius) {
  // Recursion reaches nested children at every depth; entries that are not objects are left alone.
  if (!object.is_object()) return;
  if (auto components = object.find("components"); components != object.end() && components->is_array())
    for (nlohmann::json& component : *components)
      if (engine::Settings::Text(component, "type") == "OrdnanceEffect" &&
          engine::Settings::Text(component, "effect") == "Explosion")
        component["radius"] = radius;
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (nlohmann::json& child : *children) Resize(child, radius);
}

}  // namespace

engine::Template OrdnanceEffects::SizedTo(const engine::Template& effect, float radius) {
  // Works on a copy because the caller's template may be shared: writing the radius into the
  // original would resize later explosions that use it.
  engine::Template sized = effect;
  if (radius > 0) Resize(sized.data, radius);
  return sized;
}

bool OrdnanceEffects::Build(std::string_view effect, float radius, engine::GameObject& object) {
  if (effect == "Explosion") EffectBuilder::Blast(object, {.radius = radius});
  else if (effect == "Signal Smoke") SignalSmoke(object);
  else if (effect == "Sparkle") Sparkle(object);
  else return false;
  return true;
}

}  // namespace battlefield
