/*
 * Steps particle systems and trails frame by frame and compares how many particles or points are
 * alive with counts worked out from rate, duration and lifetime. A frame is a sixtieth of a
 * second. Particles exist only while the static simulateParticles switch is on, and their number
 * also depends on the static quality level, so a test sets both before it creates its effects and
 * TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.h"
#include "engine/graphics_quality.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/trail.h"
#include "engine_fixture.h"

namespace engine {
namespace {

class EffectsTest : public testing::EngineTest {
 protected:
  // Both settings are static and would carry over into the next test.
  void TearDown() override {
    ParticleSystem::simulateParticles = false;
    GraphicsQuality::Set(GraphicsQuality::HIGHEST);
    EngineTest::TearDown();
  }

  static ParticleSystem& Burst(int count, float duration, bool loop) {
    auto& system = GameObject::Create("effect")->AddComponent<ParticleSystem>();
    system.bursts = {{0, count}};
    system.duration = duration;
    system.loop = loop;
    // Equal bounds give every particle the same life of 0.3 s, so a whole burst dies together and
    // the counts are exact.
    system.startLifetime = {0.3f, 0.3f};
    return system;
  }
};

TEST_F(EffectsTest, HeadlessSystemsKeepTimeButMakeNoParticles) {
  ParticleSystem& system = Burst(50, 0.5f, false);
  system.rateOverTime = 100;
  EXPECT_TRUE(system.IsPlaying()) << "plays on awake";
  Frames(10);
  EXPECT_TRUE(system.Particles().empty());
  EXPECT_TRUE(system.IsPlaying());
  // 35 frames are 0.58 s, past the 0.5 s duration. The system has to stop on time even though it
  // never made a particle.
  Frames(25);
  EXPECT_FALSE(system.IsPlaying());
  EXPECT_FALSE(system.IsAlive());
}

TEST_F(EffectsTest, BurstsFireOncePerCycleAndParticlesDieOfAge) {
  ParticleSystem::simulateParticles = true;
  ParticleSystem& once = Burst(40, 1, false);
  ParticleSystem& looping = Burst(10, 0.5f, true);
  Frames(1);
  EXPECT_EQ(once.Particles().size(), 40u);
  EXPECT_EQ(looping.Particles().size(), 10u);
  Frames(12);  // 0.22 s
  EXPECT_EQ(once.Particles().size(), 40u) << "no second burst within the cycle";
  Frames(12);  // past their 0.3 s of life
  EXPECT_TRUE(once.Particles().empty());
  EXPECT_TRUE(looping.Particles().empty());
  EXPECT_TRUE(once.IsPlaying());
  // 31 frames are 0.52 s, just into the second 0.5 s cycle of the looping system, while the other
  // is still within its single 1 s cycle.
  Frames(6);  // into the looping one's second cycle
  EXPECT_EQ(looping.Particles().size(), 10u);
  EXPECT_TRUE(once.Particles().empty());
  Frames(60);
  EXPECT_FALSE(once.IsAlive());
  EXPECT_TRUE(looping.IsPlaying());
}

TEST_F(EffectsTest, RateEmitsOverTimeUpToTheCap) {
  ParticleSystem::simulateParticles = true;
  auto& system = GameObject::Create("smoke")->AddComponent<ParticleSystem>();
  system.rateOverTime = 60;
  system.duration = 10;
  system.startLifetime = {5, 5};
  Frames(30);
  // 60 a second for 30 frames makes 30, and none dies, as each lives 5 s. The margin of 1 allows
  // for rounding at the edge of a frame.
  EXPECT_NEAR(static_cast<int>(system.Particles().size()), 30, 1);
  // Without the cap the next 60 frames would bring the count to about 90.
  system.maxParticles = 40;
  Frames(60);
  EXPECT_EQ(system.Particles().size(), 40u);
}

TEST_F(EffectsTest, ParticlesFallWithGravityAndFade) {
  ParticleSystem::simulateParticles = true;
  ParticleSystem& system = Burst(20, 2, false);
  // With no starting speed, gravity alone moves the particles.
  system.startSpeed = {0, 0};
  system.startLifetime = {1, 1};
  system.gravityModifier = 1;
  Frames(31);  // about half a second of fall
  ASSERT_EQ(system.Particles().size(), 20u);
  for (const auto& p : system.Particles()) {
    // The expected fall uses the particle's own age, so it does not matter in which part of a
    // frame it was born. The 8 percent margin covers the difference between stepped motion and the
    // exact formula.
    float fallen = 0.5f * 9.81f * p.age * p.age;
    EXPECT_NEAR(-p.position.y, fallen, fallen * 0.08f);
    EXPECT_NEAR(system.ColorAt(ParticleSystem::Life(p)).a, 0.5f, 0.05f);
  }
}

// Whether a window draws particles, and how many, must not change the game's own random numbers.
TEST_F(EffectsTest, SimulatedParticlesLeaveTheGamesRandomStreamAlone) {
  // Restarts the engine with the same options for every run, then returns the next raw draw. An
  // extra draw taken by the particles would shift the stream and change that value.
  auto run = [this](bool simulate, int quality) {
    Engine::Shutdown();
    Engine::Start(EngineOptions::Simulated(7));
    ParticleSystem::simulateParticles = simulate;
    GraphicsQuality::Set(quality);
    auto& system = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
    system.rateOverTime = 200;
    system.bursts = {{0, 50}};
    system.loop = true;
    Frames(30);
    return Random::Bits();
  };
  const auto headless = run(false, GraphicsQuality::HIGHEST);
  EXPECT_EQ(headless, run(true, GraphicsQuality::HIGHEST));
  EXPECT_EQ(headless, run(true, GraphicsQuality::LOWEST));
}

TEST_F(EffectsTest, CheaperQualityMakesFewerParticlesButKeepsEveryEffect) {
  ParticleSystem::simulateParticles = true;
  GraphicsQuality::Set(GraphicsQuality::LOWEST);
  // Read after the level is set, because the expected counts are scaled by the share in force.
  const float share = GraphicsQuality::Current().particleShare;
  ParticleSystem& burst = Burst(40, 1, false);
  ParticleSystem& single = Burst(1, 1, false);
  auto& smoke = GameObject::Create("smoke")->AddComponent<ParticleSystem>();
  smoke.rateOverTime = 60;
  smoke.duration = 10;
  smoke.startLifetime = {5, 5};
  Frames(1);
  EXPECT_EQ(static_cast<int>(burst.Particles().size()), static_cast<int>(std::lround(40 * share)));
  // A burst of one has to survive even where its scaled count would round to 0.
  EXPECT_EQ(single.Particles().size(), 1u) << "no effect vanishes";
  Frames(29);
  EXPECT_NEAR(static_cast<float>(smoke.Particles().size()), 30 * share, 1);
}

TEST_F(EffectsTest, TrailKeepsRecentPointsSpacedOut) {
  auto& trail = GameObject::Create("shell")->AddComponent<TrailRenderer>();
  trail.time = 0.5f;
  trail.minVertexDistance = 1;
  for (int frame = 0; frame < 60; ++frame) {
    // 0.25 m a frame: a point every fourth frame.
    trail.transform().localPosition = {frame * 0.25f, 0, 0};
    Frames(1);
  }
  const auto& points = trail.Points();
  ASSERT_FALSE(points.empty());
  for (size_t i = 1; i < points.size(); ++i)
    EXPECT_GE(Vector3::Distance(points[i].position, points[i - 1].position), 1 - 1e-4f);
  for (const auto& p : points) EXPECT_LE(p.age, trail.time);
  // Points live 0.5 s, or 30 frames, in which the object covers 7.5 m. At 1 m or more between
  // points, no more than 8 fit.
  EXPECT_LE(points.size(), 8u);
  // The object ends at 14.75 m, and the newest point may lag behind it by up to the 1 m spacing.
  EXPECT_NEAR(points.back().position.x, 59 * 0.25f, 1.01f);

  // Stopped, it empties within its time.
  trail.emitting = false;
  // 31 frames are just over the 0.5 s that a point lives.
  Frames(31);
  EXPECT_TRUE(trail.Points().empty());
}

}  // namespace
}  // namespace engine
