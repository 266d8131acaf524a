/*
 * Runs the engine from start through its frames to shutdown, around one shared state record that
 * holds the clock and flags. Each tick measures and scales the elapsed time, runs the physics
 * steps that are due, then the frame callbacks, destruction and scene loads. Fixed steps borrow
 * the global time values, and the tick sets them to frame time afterwards. Start replaces the
 * state, so it must come before the first tick.
 */
#include "engine/engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/cursor.h"
#include "engine/object_registry.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/scene_manager.h"

namespace engine {
namespace {

struct EngineState {
  bool running = false;
  bool headless = false;
  bool quitting = false;
  bool limitFrameRate = true;
  float fixedFrameTime = 0;
  std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
  double startTime = 0;
  double lastFrame = 0;
};

EngineState& State() {
  static EngineState state;
  return state;
}

// Outside the state record, so that requesting a quit is a single atomic store, fit for a signal
// handler, and does not touch the lazily built state.
std::atomic<bool> quitRequested{false};

// Keeps the loop on the system clock to the target frame rate instead of spinning.
void WaitForFrameSlot() {
  EngineState& state = State();
  if (!state.limitFrameRate || Time::targetFrameRate <= 0) return;
  // At 60 frames per second, a tick that comes 10 ms after the last one sleeps about 6.7 ms.
  double due = state.lastFrame + 1.0 / Time::targetFrameRate;
  double wait = due - state.clock->Now();
  if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

// Fixed time trails frame time and the remainder carries over. From zero, with 0.02 s steps and
// 1/60 s frames, the first frame runs no step and the second, ending at 0.033, runs one.
void RunFixedSteps(double frameEnd) {
  ObjectRegistry& registry = ObjectRegistry::Instance();
  const double step = Time::fixedDeltaTime;
  if (step <= 0) return;
  Time::inFixedTimeStep = true;
  Time::deltaTime = Time::fixedDeltaTime;
  int steps = 0;
  // The tolerance keeps float steps summing to the frame time from missing a step.
  while (Time::fixedTime + step <= frameEnd + 1e-7) {
    // The count rises after the comparison, so exactly the maximum number of steps runs before the
    // rest is dropped.
    if (steps++ == Time::maximumFixedStepsPerFrame) {
      // Behind by more than the cap: let physics skip the rest rather than spiral.
      Time::fixedTime = frameEnd;
      break;
    }
    Time::fixedTime += step;
    Time::time = Time::fixedTime;
    registry.RunFixedUpdate(Time::fixedDeltaTime);
    Physics::Simulate(Time::fixedDeltaTime);
    registry.RunRoutines(RoutineRunner::Phase::FixedUpdate);
    registry.RunStarts();
  }
  Time::inFixedTimeStep = false;
}

}  // namespace

EngineOptions EngineOptions::Simulated(std::uint64_t seed) {
  EngineOptions options;
  options.headless = true;
  options.clock = std::make_shared<ManualClock>();
  options.fixedFrameTime = 1.0f / 60.0f;
  options.seed = seed;
  return options;
}

void Engine::Start(const EngineOptions& options) {
  if (State().running) Shutdown();
  EngineState& state = State();
  // Also clears the quitting flag, which a previous shutdown leaves set.
  state = EngineState{};
  state.running = true;
  state.headless = options.headless;
  state.fixedFrameTime = options.fixedFrameTime;
  if (options.clock) state.clock = options.clock;
  // Only the real clock is worth waiting for; simulated time runs as fast as it can.
  state.limitFrameRate = !options.clock && options.fixedFrameTime <= 0;
  state.startTime = state.lastFrame = state.clock->Now();
  quitRequested = false;
  Time::Reset();
  Cursor::Reset();
  if (options.seed) Random::Seed(*options.seed);
  else Random::SeedFromEntropy();
  Physics::Reset();
}

void Engine::Tick() {
  EngineState& state = State();
  ObjectRegistry& registry = ObjectRegistry::Instance();
  SceneManager::ApplyPendingLoad();
  WaitForFrameSlot();

  double now = state.clock->Now();
  // A fixed frame time ignores the clock. Otherwise a clock that went backwards counts as 0 and a
  // long stall is cut to the maximum.
  float elapsed = state.fixedFrameTime > 0
                      ? state.fixedFrameTime
                      : static_cast<float>(std::clamp(now - state.lastFrame, 0.0, double(Time::maximumDeltaTime)));
  state.lastFrame = now;
  Time::realtimeSinceStartup = now - state.startTime;
  Time::unscaledDeltaTime = elapsed;
  Time::unscaledTime += elapsed;
  float scaled = elapsed * std::max(Time::timeScale, 0.0f);
  // Worked out before the fixed steps, because they overwrite the global time with their own.
  double frameEnd = Time::time + scaled;
  ++Time::frameCount;

  registry.RunStarts();
  RunFixedSteps(frameEnd);
  Time::time = frameEnd;
  Time::deltaTime = scaled;

  registry.RunStarts();
  registry.RunUpdate(scaled);
  registry.RunRoutines(RoutineRunner::Phase::Frame);
  registry.RunLateUpdate(scaled);
  registry.DestroyDue(Time::time);
  SceneManager::ApplyPendingLoad();
}

void Engine::TickFor(double seconds) {
  double end = Time::time + seconds;
  // A paused game would never get there.
  if (Time::timeScale <= 0) {
    Tick();
    return;
  }
  // The tolerance stops rounding from adding a frame: one second at 1/60 s per tick takes 60
  // ticks.
  do Tick();
  while (Time::time + 1e-7 < end);
}

void Engine::RunGUI() { ObjectRegistry::Instance().RunGUI(); }

void Engine::Shutdown() {
  EngineState& state = State();
  // Set before the callbacks, so they can already see that the engine is quitting. They run while
  // the objects still exist.
  state.quitting = true;
  ApplicationQuit().Invoke();
  ObjectRegistry::Instance().RunApplicationQuit();
  // Comes before the physics reset, because colliders remove themselves from the physics world in
  // their destructors.
  ObjectRegistry::Instance().DestroyAll(false);
  Physics::Reset();
  SceneManager::Reset();
  state.running = false;
}

bool Engine::IsRunning() { return State().running; }
bool Engine::IsHeadless() { return State().headless; }
void Engine::RequestQuit() { quitRequested = true; }
bool Engine::QuitRequested() { return quitRequested; }
bool Engine::IsQuitting() { return State().quitting; }

Event<>& Engine::ApplicationQuit() {
  static Event<> event;
  return event;
}

}  // namespace engine
