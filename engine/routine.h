#pragma once
// Routines: sequences that wait across frames, written as C++20 coroutines.
//
//   Routine Behaviour::Countdown() {
//     co_await Seconds(3);            // engine time, so the time scale applies
//     co_await Until([this] { return ready; });
//     co_await NextFrame();
//     co_await OtherRoutine();        // runs to completion before this one goes on
//   }
//
// A routine is started with Behaviour::StartRoutine, runs at once up to its first wait, and
// from then on is resumed once per frame after Update (or after a physics step for
// WaitForFixedUpdate). It never resumes in the frame it suspended in. It belongs to its
// behaviour and ends with it; an exception escaping it is logged and ends it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string_view>

namespace engine {

class Routine {
 public:
  struct promise_type;
  using CoroutineHandle = std::coroutine_handle<promise_type>;

  // What the innermost suspended routine is waiting for.
  struct Wait {
    enum class Kind { None, Frame, Seconds, RealSeconds, Until, FixedUpdate, Child };
    Kind kind = Kind::None;
    double deadline = 0;
    std::function<bool()> predicate;
    // The frame it suspended in; resuming waits for a later one.
    std::int64_t frame = 0;
  };

  struct promise_type {
    Wait wait;
    CoroutineHandle child;
    std::coroutine_handle<> parent;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(CoroutineHandle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(CoroutineHandle self) noexcept {
        auto parent = self.promise().parent;
        return parent ? parent : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept;
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }

  // Awaiting a routine from another runs it inside the awaiting one.
  bool await_ready() const noexcept { return Done(); }
  std::coroutine_handle<> await_suspend(CoroutineHandle parent) noexcept;
  void await_resume();

 private:
  friend class RoutineRunner;
  explicit Routine(CoroutineHandle handle) : handle_(handle) {}
  CoroutineHandle handle_;
};

// Awaitables; each records what the routine waits for.
struct Seconds {
  explicit Seconds(double seconds) : seconds(seconds) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoroutineHandle routine) const;
  void await_resume() const noexcept {}
};

// Wall-clock seconds, unaffected by the time scale.
struct RealSeconds {
  explicit RealSeconds(double seconds) : seconds(seconds) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoroutineHandle routine) const;
  void await_resume() const noexcept {}
};

// Checked once per frame; the routine goes on in the first frame the predicate holds.
struct Until {
  explicit Until(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoroutineHandle routine);
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoroutineHandle routine) const;
  void await_resume() const noexcept {}
};

// Goes on right after the next physics step.
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoroutineHandle routine) const;
  void await_resume() const noexcept {}
};

// Steps routines; used by the frame loop and Behaviour.
class RoutineRunner {
 public:
  enum class Phase { Frame, FixedUpdate };
  // Runs a fresh routine up to its first wait. False when it has already finished.
  static bool Begin(Routine& routine, std::string_view owner);
  // Resumes the innermost routine if what it waits for has come. False once finished.
  static bool Step(Routine& routine, Phase phase, std::string_view owner);
};

}  // namespace engine
