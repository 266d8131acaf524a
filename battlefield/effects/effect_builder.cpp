/*
 * Builds effects by adding particle systems to the caller's object and filling in their fields.
 * Burst and Stream create a system and set its timing; Blast, Plume and Flash start from one of
 * them and add shape, speed, size and colour. Blast layers five bursts and ends with Flash, which
 * puts a glare on the same object and a light on a child object that LightFlash then dims. Nothing
 * is remembered between calls, so a repeated call adds more systems to the object.
 */
#include "battlefield/effects/effect_builder.h"

#include <cmath>

#include "battlefield/effects/light_flash.h"
#include "engine/game_object.h"
#include "engine/light.h"
#include "engine/particles.h"

namespace battlefield {
namespace {

using engine::Color;
using engine::ParticleSystem;
using engine::Vector2;

Vector2 Scaled(Vector2 range, float scale) { return {range.x * scale, range.y * scale}; }
// Keeping the hue and dropping only the alpha lets a particle vanish without shifting towards
// another colour on the way.
Color Faded(Color color) { return {color.r, color.g, color.b, 0}; }

}  // namespace

ParticleSystem& EffectBuilder::Burst(engine::GameObject& object, int count, Vector2 lifetime) {
  auto& system = object.AddComponent<ParticleSystem>();
  // The upper end of the lifetime range sets the duration: {2.6, 4.4} gives 4.4 seconds.
  system.duration = lifetime.y;
  system.startLifetime = lifetime;
  system.bursts = {{0, count}};
  return system;
}

ParticleSystem& EffectBuilder::Stream(engine::GameObject& object, float rate, float seconds, Vector2 lifetime) {
  auto& system = object.AddComponent<ParticleSystem>();
  system.duration = seconds;
  system.loop = true;
  system.rateOverTime = rate;
  system.startLifetime = lifetime;
  return system;
}

void EffectBuilder::Blast(engine::GameObject& object, const BlastLook& look) {
  const float r = look.radius;

  ParticleSystem& smoke = Burst(object, 26, {2.6f, 4.4f});
  smoke.shape = ParticleSystem::Shape::Cone;
  smoke.angle = 50;
  // Speeds and sizes grow in step with the radius, so the cloud keeps its proportions: a radius of
  // 4 gives speeds of 1.4 to 3.6 and sizes of 1.6 to 2.6.
  smoke.startSpeed = Scaled({0.35f, 0.9f}, r);
  smoke.startSize = Scaled({0.4f, 0.65f}, r);
  smoke.endSizeFactor = 2.6f;
  smoke.gravityModifier = -0.08f;
  smoke.drag = 1.2f;
  smoke.radius = 0.3f * r;
  smoke.startColor = look.smoke;
  smoke.endColor = {0.42f, 0.4f, 0.38f, 0};

  // Thrown-up ground rolling out low around the crater.
  ParticleSystem& dust = Burst(object, 18, {1.4f, 2.4f});
  dust.shape = ParticleSystem::Shape::Cone;
  dust.angle = 80;
  dust.startSpeed = Scaled({0.5f, 1.1f}, r);
  dust.startSize = Scaled({0.3f, 0.5f}, r);
  dust.endSizeFactor = 2.4f;
  dust.gravityModifier = 0.05f;
  dust.drag = 2.5f;
  dust.startColor = look.dust;
  dust.endColor = Faded(look.dust);

  // Clods fly as high as a small blast's radius, not ten times it for a big one.
  ParticleSystem& debris = Burst(object, look.debrisCount, {1.1f, 2.1f});
  debris.shape = ParticleSystem::Shape::Cone;
  debris.angle = 38;
  // Height in free flight goes with the square of the speed, so the root makes it grow linearly
  // with the radius: 4 gives speeds of 6.4 to 11, and 16 only doubles them.
  debris.startSpeed = Scaled({3.2f, 5.5f}, std::sqrt(r));
  // The fixed part keeps clods from shrinking to nothing in a small blast; a radius of 4 gives
  // 0.23 to 0.39.
  debris.startSize = {0.15f + 0.02f * r, 0.25f + 0.035f * r};
  debris.gravityModifier = 1;
  debris.startColor = look.debris;
  debris.endColor = {look.debris.r, look.debris.g, look.debris.b, 0.8f};

  // Orange fire that chars into the smoke.
  ParticleSystem& fireball = Burst(object, 20, {0.6f, 1.1f});
  fireball.shape = ParticleSystem::Shape::Cone;
  fireball.angle = 85;
  fireball.startSpeed = Scaled({0.3f, 0.7f}, r);
  fireball.startSize = Scaled({0.5f, 0.75f}, r);
  fireball.endSizeFactor = 1.5f;
  fireball.gravityModifier = -0.1f;
  fireball.drag = 3.5f;
  fireball.startColor = {1, 0.55f, 0.15f, 0.95f};
  fireball.endColor = {0.14f, 0.11f, 0.1f, 0};

  // The glowing core, yellow at its hottest where the glows overlap.
  ParticleSystem& core = Burst(object, 24, {0.25f, 0.55f});
  core.shape = ParticleSystem::Shape::Cone;
  core.angle = 85;
  core.startSpeed = Scaled({0.3f, 0.8f}, r);
  core.startSize = Scaled({0.3f, 0.5f}, r);
  core.endSizeFactor = 0.6f;
  core.drag = 4;
  core.additive = true;
  core.startColor = {1, 0.72f, 0.3f, 0.7f};
  core.endColor = {0.9f, 0.25f, 0.02f, 0};

  Flash(object, 2 * r, 4 * r, 0.35f, {1, 0.7f, 0.4f, 1});
}

ParticleSystem& EffectBuilder::Plume(engine::GameObject& object, const PlumeLook& look) {
  ParticleSystem& smoke = Stream(object, look.rate, look.seconds, look.lifetime);
  smoke.shape = ParticleSystem::Shape::Cone;
  smoke.angle = look.spread;
  smoke.radius = 0.3f;
  smoke.startSpeed = look.speed;
  smoke.startSize = look.size;
  smoke.endSizeFactor = look.growth;
  smoke.gravityModifier = look.gravity;
  smoke.startColor = look.start;
  smoke.endColor = look.end;
  return smoke;
}

void EffectBuilder::Flash(engine::GameObject& object, float size, float range, float seconds, Color color) {
  ParticleSystem& glare = Burst(object, 2, {seconds * 0.5f, seconds});
  glare.startSpeed = {0, 0};
  glare.startSize = {size * 0.8f, size};
  glare.endSizeFactor = 1.3f;
  glare.additive = true;
  glare.startColor = {color.r, color.g, color.b, 0.6f};
  glare.endColor = Faded(color);

  // Lifted off the surface, so the ground around is lit rather than grazed.
  engine::GameObject* holder = engine::GameObject::Create("Flash Light");
  // With false the holder takes its place relative to the parent, so the offset set next runs
  // along the object's own forward axis; a range of 16 lifts the light by 2.4.
  holder->transform().SetParent(&object.transform(), false);
  holder->transform().localPosition = {0, 0, range * 0.15f};
  auto& light = holder->AddComponent<engine::PointLight>();
  light.color = color;
  light.intensity = 3;
  light.range = range;
  // LightFlash takes the light's intensity as its peak in Start, so the light has to be on the
  // holder and set up by then.
  holder->AddComponent<LightFlash>().seconds = seconds;
}

}  // namespace battlefield
