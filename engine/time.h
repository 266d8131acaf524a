#pragma once
// Engine time. The frame loop writes these values once per frame (and per physics step);
// everything else reads them, except the settings marked as such.
#include <cstdint>

namespace engine {

// Seconds from an arbitrary start, never going backwards.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;
};

class SystemClock final : public Clock {
 public:
  double Now() const override;
};

// A clock that moves only when told to, so tests decide how much time passes.
class ManualClock final : public Clock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }
  void Set(double seconds) { now_ = seconds; }

 private:
  double now_ = 0;
};

class Time {
 public:
  // Scaled seconds since the engine started; during a physics step, the time of that step.
  // Double, so that a server running for weeks still resolves milliseconds.
  static inline double time = 0;
  static inline double unscaledTime = 0;
  static inline double fixedTime = 0;
  static inline double realtimeSinceStartup = 0;
  // Scaled seconds of this frame; during a physics step, fixedDeltaTime.
  static inline float deltaTime = 0;
  static inline float unscaledDeltaTime = 0;
  static inline std::int64_t frameCount = 0;
  static inline bool inFixedTimeStep = false;

  // Settings.
  static inline float fixedDeltaTime = 0.02f;
  static inline float timeScale = 1.0f;
  // Frames per second the loop aims for when it runs on the system clock; 0 or less: no limit.
  static inline int targetFrameRate = -1;
  // A longer frame (a stall, a debugger) counts as this long, so physics does not spiral.
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  static inline int maximumFixedStepsPerFrame = 64;

  // Back to the values of a freshly started engine.
  static void Reset();
};

}  // namespace engine
