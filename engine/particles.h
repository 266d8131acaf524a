#pragma once
// Simple CPU particles (explosion fire, smoke, dust). The system keeps its playing state in
// every run, so gameplay can ask whether an effect is over; the particles themselves are
// only simulated when something draws them (simulateParticles), so headless runs pay
// nothing for them. Spawning draws from the system's own generator, seeded from
// engine::Random when it starts playing, so drawn particles never change the game's stream,
// and the graphics quality may make fewer of them.
#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/registered.h"

namespace engine {

class ParticleSystem : public Behaviour, public Registered<ParticleSystem> {
 public:
  enum class Shape { Sphere, Cone };
  struct Burst {
    // Seconds into each cycle.
    float time = 0;
    int count = 10;
  };
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
  };

  // Set by the windowed game; tests set it to look at the particles.
  static inline bool simulateParticles = false;

  // One cycle, in seconds.
  float duration = 1;
  bool loop = false;
  bool playOnAwake = true;
  // Ranges, drawn uniformly per particle: (min, max).
  Vector2 startLifetime{0.8f, 1.2f};
  Vector2 startSpeed{2, 5};
  Vector2 startSize{0.5f, 1};
  // Size at the end of a particle's life as a multiple of its start size.
  float endSizeFactor = 1;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  // Multiplies the world's 9.81 m/s² downwards.
  float gravityModifier = 0;
  // Fraction of speed lost per second.
  float drag = 0;
  float rateOverTime = 0;
  std::vector<Burst> bursts;
  Shape shape = Shape::Sphere;
  // Cone half-angle in degrees, around the object's forward axis.
  float angle = 25;
  // Particles start this far from the centre, in random directions.
  float radius = 0;
  int maxParticles = 500;
  // Added to what is behind (fire, sparks) rather than blended over it (smoke).
  bool additive = false;

  void Play();
  // Stops emitting; the particles out there live on.
  void Stop();
  void Clear() { particles_.clear(); }
  void Emit(int count);
  // Within its duration (or looping) and not stopped.
  bool IsPlaying() const { return playing_; }
  // Playing, or particles left.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  // Seconds into the current cycle.
  float Time() const { return time_; }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Fraction of its life a particle has lived.
  static float Life(const Particle& p) { return p.lifetime > 0 ? Clamp01(p.age / p.lifetime) : 1.0f; }
  Color ColorAt(float life) const;
  float SizeAt(const Particle& p) const { return p.size * Lerp(1.0f, endSizeFactor, Life(p)); }

  void Awake() override;
  void Update(float deltaTime) override;

 private:
  float Draw(Vector2 range);
  // Particles per second at the current graphics quality.
  float Rate() const;
  Vector3 RandomDirection();
  void EmitBursts(float from, float to, bool includeEnd);

  std::vector<Particle> particles_;
  float time_ = 0;
  float emissionDebt_ = 0;
  bool playing_ = false;
  uint64_t generator_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace engine
