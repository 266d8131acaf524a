#include "engine/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics_quality.h"
#include "engine/random.h"

namespace engine {
namespace {

// A burst keeps at least one particle, so no effect vanishes on the cheapest level.
int Shared(int count) {
  if (count <= 0) return 0;
  return std::max(1, static_cast<int>(std::lround(count * GraphicsQuality::Current().particleShare)));
}

}  // namespace

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  time_ = 0;
  emissionDebt_ = 0;
  generator_ = Random::Presentation().Bits() | 1;
}

void ParticleSystem::Stop() { playing_ = false; }

Color ParticleSystem::ColorAt(float life) const {
  return {Lerp(startColor.r, endColor.r, life), Lerp(startColor.g, endColor.g, life),
          Lerp(startColor.b, endColor.b, life), Lerp(startColor.a, endColor.a, life)};
}

float ParticleSystem::Draw(Vector2 range) {
  // xorshift64*: cheap, and independent of the game's own generator.
  generator_ ^= generator_ >> 12;
  generator_ ^= generator_ << 25;
  generator_ ^= generator_ >> 27;
  uint64_t bits = generator_ * 0x2545F4914F6CDD1Dull;
  float unit = static_cast<float>(bits >> 40) / static_cast<float>(1ull << 24);
  return range.x + (range.y - range.x) * unit;
}

Vector3 ParticleSystem::RandomDirection() {
  float z = Draw({-1, 1}), around = Draw({0, 2 * PI});
  float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(around), r * std::sin(around), z};
}

void ParticleSystem::Emit(int count) {
  const Transform& t = transform();
  Vector3 centre = t.Position();
  Quaternion rotation = t.Rotation();
  float tanAngle = std::tan(Clamp(angle, 0.0f, 89.0f) * DEG_TO_RAD);
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Vector3 direction;
    if (shape == Shape::Cone) {
      // A point on the disc at the cone's opening, one unit ahead.
      float spread = std::sqrt(Draw({0, 1})) * tanAngle, around = Draw({0, 2 * PI});
      direction = (rotation * Vector3{spread * std::cos(around), spread * std::sin(around), 1}).Normalized();
    } else {
      direction = RandomDirection();
    }
    Particle p;
    p.position = centre + (shape == Shape::Cone ? direction : RandomDirection()) * (radius * Draw({0, 1}));
    p.velocity = direction * Draw(startSpeed);
    p.lifetime = std::max(Draw(startLifetime), 0.01f);
    p.size = Draw(startSize);
    particles_.push_back(p);
  }
}

float ParticleSystem::Rate() const { return rateOverTime * GraphicsQuality::Current().particleShare; }

void ParticleSystem::EmitBursts(float from, float to, bool includeEnd) {
  for (const Burst& burst : bursts)
    if (burst.time >= from && (burst.time < to || (includeEnd && burst.time <= to))) Emit(Shared(burst.count));
}

void ParticleSystem::Update(float deltaTime) {
  if (playing_) {
    float from = time_;
    time_ += deltaTime;
    bool cycleEnded = time_ >= duration;
    if (simulateParticles) {
      EmitBursts(from, std::min(time_, duration), cycleEnded);
      emissionDebt_ += Rate() * (std::min(time_, duration) - from);
    }
    if (cycleEnded) {
      if (loop && duration > 0) {
        time_ = std::fmod(time_ - duration, duration);
        if (simulateParticles) {
          EmitBursts(0, time_, false);
          emissionDebt_ += Rate() * time_;
        }
      } else {
        time_ = duration;
        playing_ = false;
      }
    }
    if (emissionDebt_ >= 1) {
      int whole = static_cast<int>(emissionDebt_);
      emissionDebt_ -= whole;
      Emit(whole);
    }
  }
  if (!simulateParticles) return;
  Vector3 gravity{0, -9.81f * gravityModifier, 0};
  float keep = std::max(0.0f, 1 - drag * deltaTime);
  for (Particle& p : particles_) {
    p.age += deltaTime;
    p.velocity = (p.velocity + gravity * deltaTime) * keep;
    p.position += p.velocity * deltaTime;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace engine
