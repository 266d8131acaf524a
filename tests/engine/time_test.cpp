/*
 * Checks how many fixed steps the engine runs per frame, and how time, frame count and the quit
 * flag behave. The table cases feed Tick from fixed frame times or from a clock moved by hand, and
 * StepCounter counts the FixedUpdate calls that result.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/time.h"

namespace engine {
namespace {

class StepCounter : public Behaviour {
 public:
  int steps = 0;
  void FixedUpdate(float deltaTime) override {
    EXPECT_FLOAT_EQ(deltaTime, Time::fixedDeltaTime);
    ++steps;
  }
};

struct FrameCase {
  const char* name;
  float fixedFrameTime;  // 0: the manual clock decides
  double clockStep;
  int frames;
  float timeScale;
  int expectedSteps;
};

class FixedStepTest : public ::testing::TestWithParam<FrameCase> {
 protected:
  // Shuts the engine down here so that it also happens when a check in the test fails.
  void TearDown() override { Engine::Shutdown(); }
};

TEST_P(FixedStepTest, RunsTheStepsThatAreDue) {
  const FrameCase& c = GetParam();
  auto clock = std::make_shared<ManualClock>();
  EngineOptions options;
  options.headless = true;
  options.clock = clock;
  options.fixedFrameTime = c.fixedFrameTime;
  options.seed = 1;
  Engine::Start(options);
  Time::timeScale = c.timeScale;
  auto& counter = GameObject::Create("counter")->AddComponent<StepCounter>();
  for (int i = 0; i < c.frames; ++i) {
    // The clock moves before the tick, so the frame sees this time as having passed.
    clock->Advance(c.clockStep);
    Engine::Tick();
  }
  EXPECT_EQ(counter.steps, c.expectedSteps);
}

// Steps are the scaled time divided by 0.02 s: at double speed 60 frames make 2 s and 100 steps.
// For the stall, a third of a second holds 16.7 steps, and the unfinished one is not run.
INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepTest,
    ::testing::Values(
        // A second of 1/60 s frames holds 50 steps of 0.02 s.
        FrameCase{"sixty_hertz", 1.0f / 60, 0, 60, 1, 50},
        // Fixed frames ignore the clock entirely.
        FrameCase{"clock_ignored", 1.0f / 60, 5.0, 60, 1, 50},
        FrameCase{"double_speed", 1.0f / 60, 0, 60, 2, 100},
        FrameCase{"paused", 1.0f / 60, 0, 60, 0, 0},
        FrameCase{"manual_clock", 0, 0.1, 10, 1, 50},
        // A 10 s stall counts as a third of a second: 16 steps, not 500.
        FrameCase{"stall_capped", 0, 10.0, 1, 1, 16}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EngineTime, TickForAdvancesEngineTimeAndCountsFrames) {
  Engine::Start(EngineOptions::Simulated());
  Engine::TickFor(2.0);
  EXPECT_NEAR(Time::time, 2.0, 1e-6);
  EXPECT_EQ(Time::frameCount, 120);
  EXPECT_NEAR(Time::fixedTime, 2.0, 1e-6);
  Engine::Shutdown();
}

TEST(EngineTime, QuitRequestIsSeenAndClearedByTheNextStart) {
  Engine::Start(EngineOptions::Simulated());
  Engine::RequestQuit();
  EXPECT_TRUE(Engine::QuitRequested());
  // Starts again without a shutdown in between; the old quit request must not end the new run.
  Engine::Start(EngineOptions::Simulated());
  EXPECT_FALSE(Engine::QuitRequested());
  Engine::Shutdown();
}

}  // namespace
}  // namespace engine
