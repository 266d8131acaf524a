#include "battlefield/tank/tank_effects.h"

#include "battlefield/tank/tank_sounds.h"
#include "engine/audio_source.h"
#include "engine/game_object.h"
#include "engine/particles.h"

namespace battlefield {
namespace {

using engine::Color;
using engine::ParticleSystem;

ParticleSystem& Burst(engine::GameObject& object, float duration, int count) {
  auto& system = object.AddComponent<ParticleSystem>();
  system.duration = duration;
  system.bursts = {{0, count}};
  return system;
}

void MuzzleFlash(engine::GameObject& object) {
  ParticleSystem& smoke = Burst(object, 1.2f, 14);
  smoke.shape = ParticleSystem::Shape::Cone;
  smoke.angle = 20;
  smoke.startLifetime = {0.6f, 1.1f};
  smoke.startSpeed = {1.5f, 3.5f};
  smoke.startSize = {0.3f, 0.5f};
  smoke.endSizeFactor = 3;
  smoke.drag = 2;
  smoke.startColor = {0.55f, 0.55f, 0.52f, 0.6f};
  smoke.endColor = {0.6f, 0.6f, 0.6f, 0};

  ParticleSystem& fire = Burst(object, 0.3f, 24);
  fire.shape = ParticleSystem::Shape::Cone;
  fire.angle = 12;
  fire.startLifetime = {0.06f, 0.16f};
  fire.startSpeed = {6, 14};
  fire.startSize = {0.25f, 0.5f};
  fire.endSizeFactor = 0.3f;
  fire.additive = true;
  fire.startColor = {1, 0.85f, 0.4f, 1};
  fire.endColor = {1, 0.3f, 0, 0};
}

void Explosion(engine::GameObject& object) {
  ParticleSystem& smoke = Burst(object, 3.5f, 36);
  smoke.startLifetime = {2, 3.2f};
  smoke.startSpeed = {1, 3};
  smoke.startSize = {1.2f, 2.2f};
  smoke.endSizeFactor = 2.5f;
  smoke.gravityModifier = -0.06f;
  smoke.drag = 0.8f;
  smoke.radius = 0.5f;
  smoke.startColor = {0.16f, 0.15f, 0.14f, 0.85f};
  smoke.endColor = {0.35f, 0.34f, 0.33f, 0};

  ParticleSystem& fire = Burst(object, 1, 60);
  fire.startLifetime = {0.35f, 0.8f};
  fire.startSpeed = {3, 8};
  fire.startSize = {0.9f, 1.8f};
  fire.endSizeFactor = 0.4f;
  fire.drag = 3;
  fire.additive = true;
  fire.startColor = {1, 0.75f, 0.25f, 1};
  fire.endColor = {0.9f, 0.15f, 0, 0};

  // Torn plates and bolts.
  ParticleSystem& debris = Burst(object, 2.5f, 30);
  debris.shape = ParticleSystem::Shape::Cone;
  debris.angle = 60;
  debris.startLifetime = {1.4f, 2.4f};
  debris.startSpeed = {5, 13};
  debris.startSize = {0.12f, 0.3f};
  debris.gravityModifier = 1;
  debris.startColor = {0.12f, 0.11f, 0.1f, 1};
  debris.endColor = {0.12f, 0.11f, 0.1f, 1};

  auto& sound = object.AddComponent<engine::AudioSource>();
  sound.clip = TankSounds::Explosion();
  sound.playOnAwake = true;
  sound.spatialBlend = 1;
  sound.minDistance = 8;
}

void WreckSmoke(engine::GameObject& object) {
  auto& smoke = object.AddComponent<ParticleSystem>();
  smoke.duration = 20;
  smoke.loop = true;
  smoke.rateOverTime = 7;
  smoke.shape = ParticleSystem::Shape::Cone;
  smoke.angle = 10;
  smoke.radius = 0.3f;
  smoke.startLifetime = {2.5f, 4};
  smoke.startSpeed = {1, 2};
  smoke.startSize = {0.6f, 1};
  smoke.endSizeFactor = 3.5f;
  smoke.startColor = {0.1f, 0.1f, 0.1f, 0.7f};
  smoke.endColor = {0.4f, 0.4f, 0.4f, 0};
}

}  // namespace

bool TankEffects::Build(std::string_view effect, engine::GameObject& object) {
  if (effect == "Muzzle Flash") MuzzleFlash(object);
  else if (effect == "Explosion") Explosion(object);
  else if (effect == "Wreck Smoke") WreckSmoke(object);
  else return false;
  return true;
}

}  // namespace battlefield
