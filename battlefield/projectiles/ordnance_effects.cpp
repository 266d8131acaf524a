#include "battlefield/projectiles/ordnance_effects.h"

#include "engine/game_object.h"
#include "engine/particles.h"

namespace battlefield {
namespace {

using engine::ParticleSystem;
using engine::Vector2;

ParticleSystem& Burst(engine::GameObject& object, float duration, int count) {
  auto& system = object.AddComponent<ParticleSystem>();
  system.duration = duration;
  system.bursts = {{0, count}};
  return system;
}

Vector2 Scaled(Vector2 range, float scale) { return {range.x * scale, range.y * scale}; }

// Effects face along the surface normal (their forward axis).
void Explosion(engine::GameObject& object, float scale) {
  ParticleSystem& smoke = Burst(object, 4, 30);
  smoke.shape = ParticleSystem::Shape::Cone;
  smoke.angle = 50;
  smoke.startLifetime = {2.2f, 3.6f};
  smoke.startSpeed = Scaled({1, 2.5f}, scale);
  smoke.startSize = Scaled({1.2f, 2.2f}, scale);
  smoke.endSizeFactor = 2.8f;
  smoke.gravityModifier = -0.05f;
  smoke.drag = 0.9f;
  smoke.radius = 0.4f * scale;
  smoke.startColor = {0.22f, 0.2f, 0.18f, 0.8f};
  smoke.endColor = {0.45f, 0.43f, 0.4f, 0};

  ParticleSystem& dirt = Burst(object, 2.5f, 40);
  dirt.shape = ParticleSystem::Shape::Cone;
  dirt.angle = 40;
  dirt.startLifetime = {1.1f, 2};
  dirt.startSpeed = Scaled({5, 12}, scale);
  dirt.startSize = Scaled({0.15f, 0.35f}, scale);
  dirt.gravityModifier = 1;
  dirt.startColor = {0.3f, 0.24f, 0.16f, 1};
  dirt.endColor = {0.3f, 0.24f, 0.16f, 0.6f};

  ParticleSystem& fire = Burst(object, 0.9f, 50);
  fire.startLifetime = {0.3f, 0.7f};
  fire.startSpeed = Scaled({3, 7}, scale);
  fire.startSize = Scaled({0.8f, 1.7f}, scale);
  fire.endSizeFactor = 0.3f;
  fire.drag = 3;
  fire.additive = true;
  fire.startColor = {1, 0.8f, 0.3f, 1};
  fire.endColor = {0.9f, 0.2f, 0, 0};

  ParticleSystem& flash = Burst(object, 0.2f, 6);
  flash.startLifetime = {0.08f, 0.15f};
  flash.startSpeed = {0, 0.5f};
  flash.startSize = Scaled({2.5f, 3.5f}, scale);
  flash.additive = true;
  flash.startColor = {1, 0.95f, 0.8f, 1};
  flash.endColor = {1, 0.6f, 0.2f, 0};
}

// Red smoke rising from a landed marker until the strike comes.
void SignalSmoke(engine::GameObject& object) {
  auto& smoke = object.AddComponent<ParticleSystem>();
  smoke.duration = 30;
  smoke.loop = true;
  smoke.rateOverTime = 12;
  smoke.shape = ParticleSystem::Shape::Cone;
  smoke.angle = 12;
  smoke.startLifetime = {2, 3.5f};
  smoke.startSpeed = {1.5f, 2.5f};
  smoke.startSize = {0.4f, 0.7f};
  smoke.endSizeFactor = 4;
  smoke.gravityModifier = -0.1f;
  smoke.startColor = {0.9f, 0.15f, 0.1f, 0.8f};
  smoke.endColor = {0.9f, 0.5f, 0.45f, 0};
}

void Sparkle(engine::GameObject& object) {
  ParticleSystem& sparks = Burst(object, 1.2f, 30);
  sparks.startLifetime = {0.5f, 1.1f};
  sparks.startSpeed = {1, 3};
  sparks.startSize = {0.1f, 0.25f};
  sparks.gravityModifier = -0.2f;
  sparks.radius = 0.8f;
  sparks.additive = true;
  sparks.startColor = {0.7f, 1, 0.6f, 1};
  sparks.endColor = {1, 1, 1, 0};
}

}  // namespace

bool OrdnanceEffects::Build(std::string_view effect, float scale, engine::GameObject& object) {
  if (effect == "Explosion") Explosion(object, scale);
  else if (effect == "Signal Smoke") SignalSmoke(object);
  else if (effect == "Sparkle") Sparkle(object);
  else return false;
  return true;
}

}  // namespace battlefield
