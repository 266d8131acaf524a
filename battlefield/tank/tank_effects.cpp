#include "battlefield/tank/tank_effects.h"

#include "battlefield/effects/effect_builder.h"
#include "battlefield/tank/tank_sounds.h"
#include "engine/audio_source.h"
#include "engine/game_object.h"
#include "engine/particles.h"

namespace battlefield {
namespace {

using engine::ParticleSystem;

// Seen from across the battlefield: a flash of fire at the barrel tip and a puff of smoke
// that hangs there after it. The object's forward axis is the barrel's.
void MuzzleFlash(engine::GameObject& object) {
  ParticleSystem& smoke = EffectBuilder::Burst(object, 18, {1, 1.9f});
  smoke.shape = ParticleSystem::Shape::Cone;
  smoke.angle = 25;
  smoke.radius = 0.1f;
  smoke.startSpeed = {1.5f, 4.5f};
  smoke.startSize = {0.5f, 0.8f};
  smoke.endSizeFactor = 3.5f;
  smoke.gravityModifier = -0.03f;
  smoke.drag = 2.5f;
  smoke.startColor = {0.62f, 0.6f, 0.57f, 0.75f};
  smoke.endColor = {0.7f, 0.7f, 0.7f, 0};

  ParticleSystem& fire = EffectBuilder::Burst(object, 16, {0.06f, 0.14f});
  fire.shape = ParticleSystem::Shape::Cone;
  fire.angle = 10;
  fire.startSpeed = {6, 14};
  fire.startSize = {0.35f, 0.7f};
  fire.endSizeFactor = 0.4f;
  fire.additive = true;
  fire.startColor = {1, 0.8f, 0.35f, 1};
  fire.endColor = {1, 0.3f, 0, 0};

  EffectBuilder::Flash(object, 1.8f, 6, 0.15f, {1, 0.75f, 0.4f, 1});
}

// Bigger and blacker than a shell's blast, with torn plates and bolts for debris.
void Explosion(engine::GameObject& object) {
  EffectBuilder::Blast(object, {.radius = 5,
                                .smoke = {0.1f, 0.09f, 0.09f, 0.9f},
                                .dust = {0.3f, 0.27f, 0.22f, 0.5f},
                                .debris = {0.12f, 0.11f, 0.1f, 1},
                                .debrisCount = 30});

  auto& sound = object.AddComponent<engine::AudioSource>();
  sound.clip = TankSounds::Explosion();
  sound.playOnAwake = true;
  sound.spatialBlend = 1;
  sound.minDistance = 8;
}

void WreckSmoke(engine::GameObject& object) { EffectBuilder::Plume(object, {}); }

}  // namespace

bool TankEffects::Build(std::string_view effect, engine::GameObject& object) {
  if (effect == "Muzzle Flash") MuzzleFlash(object);
  else if (effect == "Explosion") Explosion(object);
  else if (effect == "Wreck Smoke") WreckSmoke(object);
  else return false;
  return true;
}

}  // namespace battlefield
