/*
 * Suspends coroutines on a wait stored in their promise and resumes them when it is over. Awaiting
 * one of the wait types fills in that record through Suspend; RoutineRunner::Begin runs a routine
 * to its first wait, and Step then follows the child links to the innermost routine, asks Ready
 * and resumes that one. A finished child passes control straight back to its parent, whose
 * await_resume unlinks it and rethrows its error. An error that leaves the outermost routine is
 * logged by Finish.
 */
#include "engine/routine.h"

#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/time.h"

namespace engine {
namespace {

void Suspend(Routine::CoroutineHandle routine, Routine::Wait::Kind kind, double deadline = 0,
             std::function<bool()> predicate = {}) {
  // Each field is overwritten, so no deadline or predicate is left over from the previous wait.
  Routine::Wait& wait = routine.promise().wait;
  wait.kind = kind;
  wait.deadline = deadline;
  wait.predicate = std::move(predicate);
  wait.frame = Time::frameCount;
}

bool Ready(const Routine::Wait& wait, RoutineRunner::Phase phase) {
  using Kind = Routine::Wait::Kind;
  // A physics wait is decided by the phase alone, without the frame check below.
  if (wait.kind == Kind::FixedUpdate) return phase == RoutineRunner::Phase::FixedUpdate;
  // A wait begun in frame 10 is first looked at in frame 11, even Seconds(0).
  if (phase != RoutineRunner::Phase::Frame || Time::frameCount <= wait.frame) return false;
  switch (wait.kind) {
    case Kind::Seconds: return Time::time >= wait.deadline;
    case Kind::RealSeconds: return Time::realtimeSinceStartup >= wait.deadline;
    // An empty predicate counts as met; calling it would throw.
    case Kind::Until: return !wait.predicate || wait.predicate();
    case Kind::Child: return false;
    default: return true;
  }
}

// Reports how a finished routine ended. False, always: it runs no more.
bool Finish(Routine::CoroutineHandle handle, std::string_view owner) {
  if (std::exception_ptr error = handle.promise().error) {
    handle.promise().error = nullptr;
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& exception) {
      Log::Error("Routine failed on " + std::string(owner) + ": " + exception.what());
    } catch (...) {
      Log::Error("Routine failed on " + std::string(owner));
    }
  }
  return false;
}

}  // namespace

// The source is left empty, so exactly one Routine destroys the coroutine.
Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  // Destroying a suspended coroutine also destroys its locals and temporaries, including a child
  // Routine it is awaiting.
  if (handle_) handle_.destroy();
}

// Links both ways: the child needs its parent to continue it at the end, and Step needs the child
// to find the innermost routine.
std::coroutine_handle<> Routine::await_suspend(CoroutineHandle parent) noexcept {
  handle_.promise().parent = parent;
  parent.promise().child = handle_;
  parent.promise().wait.kind = Wait::Kind::Child;
  parent.promise().wait.predicate = {};
  // The awaited routine starts at once, inside the awaiting one's resumption.
  return handle_;
}

void Routine::await_resume() {
  if (!handle_) return;
  auto& promise = handle_.promise();
  // The link is cut before any rethrow, or Step would walk into a finished routine. An awaited
  // routine that was already done never got a parent, but its stored error is still rethrown.
  if (auto parent = promise.parent) {
    CoroutineHandle::from_address(parent.address()).promise().child = {};
    promise.parent = {};
  }
  if (std::exception_ptr error = std::exchange(promise.error, nullptr)) std::rethrow_exception(error);
}

void Seconds::await_suspend(Routine::CoroutineHandle routine) const {
  // The deadline is fixed on suspension: Seconds(3) at time 12 ends in the first later frame with
  // time 15 or more.
  Suspend(routine, Routine::Wait::Kind::Seconds, Time::time + seconds);
}

void RealSeconds::await_suspend(Routine::CoroutineHandle routine) const {
  Suspend(routine, Routine::Wait::Kind::RealSeconds, Time::realtimeSinceStartup + seconds);
}

void Until::await_suspend(Routine::CoroutineHandle routine) {
  Suspend(routine, Routine::Wait::Kind::Until, 0, std::move(predicate));
}

void NextFrame::await_suspend(Routine::CoroutineHandle routine) const {
  Suspend(routine, Routine::Wait::Kind::Frame);
}

void WaitForFixedUpdate::await_suspend(Routine::CoroutineHandle routine) const {
  Suspend(routine, Routine::Wait::Kind::FixedUpdate);
}

bool RoutineRunner::Begin(Routine& routine, std::string_view owner) {
  if (routine.Done()) return false;
  routine.handle_.resume();
  return routine.handle_.done() ? Finish(routine.handle_, owner) : true;
}

bool RoutineRunner::Step(Routine& routine, Phase phase, std::string_view owner) {
  if (routine.Done()) return false;
  Routine::CoroutineHandle innermost = routine.handle_;
  while (innermost.promise().child) innermost = innermost.promise().child;
  bool ready = false;
  // The predicate of Until runs here, outside the coroutine, so the routine itself cannot catch
  // what it throws. False tells the caller to drop the routine.
  try {
    ready = Ready(innermost.promise().wait, phase);
  } catch (const std::exception& exception) {
    Log::Error("Routine condition failed on " + std::string(owner) + ": " + exception.what());
    return false;
  }
  if (ready) innermost.resume();
  // One resume can finish the child and run its parents on, so the outermost handle decides
  // whether all is done.
  return routine.handle_.done() ? Finish(routine.handle_, owner) : true;
}

}  // namespace engine
