#pragma once
// Start-up, the frame loop and shut-down. The windowed game calls Tick() and then draws;
// the dedicated server and headless tests call Tick() in a loop.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/event.h"
#include "engine/time.h"

namespace engine {

struct EngineOptions {
  bool headless = false;
  // Null: the system clock.
  std::shared_ptr<Clock> clock;
  // Above 0: every Tick advances exactly this many seconds, whatever the clock says, so a
  // headless match runs as fast as the machine can go.
  float fixedFrameTime = 0;
  // Empty: seeded from entropy.
  std::optional<std::uint64_t> seed;

  // Headless, 1/60 s per Tick, a fixed seed: what tests and fast simulations want.
  static EngineOptions Simulated(std::uint64_t seed = 1);
};

class Engine {
 public:
  // Resets time, seeds randomness and starts with an empty scene.
  static void Start(const EngineOptions& options = {});
  // One frame: physics steps as due, Start, Update, routines, LateUpdate, then the objects
  // destroyed this frame go and a requested scene load happens.
  static void Tick();
  // The windowed game calls this inside its ImGui frame: OnGUI on every running behaviour.
  static void RunGUI();
  // Ticks until engine time has advanced by `seconds` (at least one frame).
  static void TickFor(double seconds);
  // Tells every behaviour the application quits, then destroys every object.
  static void Shutdown();

  static bool IsRunning();
  static bool IsHeadless();
  // Safe to call from a signal handler.
  static void RequestQuit();
  static bool QuitRequested();
  // True from the start of Shutdown until the next Start.
  static bool IsQuitting();
  static Event<>& ApplicationQuit();
};

}  // namespace engine
