#pragma once
// The particle-making shared by every effect in the battlefield (shell explosions, a tank's
// death, its muzzle flash, smoke plumes): bursts and streams of particles, the blast of fire,
// smoke, dust and debris sized to its radius, and a flash of light.
#include "engine/math.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace battlefield {

class EffectBuilder {
 public:
  // How a blast looks; every size follows from its radius in metres.
  struct BlastLook {
    float radius = 4;
    engine::Color smoke{0.2f, 0.18f, 0.16f, 0.85f};
    engine::Color dust{0.46f, 0.39f, 0.29f, 0.55f};
    engine::Color debris{0.27f, 0.21f, 0.14f, 1};
    int debrisCount = 40;
  };
  // A column of smoke that keeps rising for `seconds`.
  struct PlumeLook {
    float seconds = 20;
    float rate = 7;
    engine::Vector2 lifetime{2.5f, 4};
    engine::Vector2 speed{1, 2};
    engine::Vector2 size{0.6f, 1};
    float growth = 3.5f;
    float spread = 10;
    float gravity = 0;
    engine::Color start{0.1f, 0.1f, 0.1f, 0.7f};
    engine::Color end{0.4f, 0.4f, 0.4f, 0};
  };

  EffectBuilder() = delete;

  // All particles at once; the system lasts as long as its longest-lived particle.
  static engine::ParticleSystem& Burst(engine::GameObject& object, int count, engine::Vector2 lifetime);
  // Particles at `rate` a second for `seconds`.
  static engine::ParticleSystem& Stream(engine::GameObject& object, float rate, float seconds, engine::Vector2 lifetime);

  // Smoke first, as the longest-lived part, then dust, debris, the fireball and its flash.
  // The object's forward axis is the surface normal.
  static void Blast(engine::GameObject& object, const BlastLook& look);
  static engine::ParticleSystem& Plume(engine::GameObject& object, const PlumeLook& look);
  // A glare of `size` metres and a light reaching `range` metres, gone in `seconds`.
  static void Flash(engine::GameObject& object, float size, float range, float seconds, engine::Color color);
};

}  // namespace battlefield
