#include "engine/behaviour.h"

#include <algorithm>

#include "engine/object_registry.h"

namespace engine {
namespace {

std::uint64_t NextRoutineId() {
  static std::uint64_t last = 0;
  return ++last;
}

}  // namespace

Behaviour::Behaviour() = default;

Behaviour::~Behaviour() {
  ObjectRegistry::Instance().Detached(*this);
  // Destroying the outermost frames destroys the routines they await, too.
  routines_.clear();
}

bool Behaviour::IsActiveAndEnabled() const { return enabled && gameObject().ActiveInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!routine.Valid() || routine.Done()) return {};
  auto slot = std::make_unique<RoutineSlot>(RoutineSlot{std::move(routine), NextRoutineId()});
  RoutineSlot& started = *slot;
  routines_.push_back(std::move(slot));
  ++routineDepth_;
  bool running = RoutineRunner::Begin(started.routine, gameObject().name);
  --routineDepth_;
  RoutineHandle handle{started.id};
  if (!running) started.stopped = true;
  SweepStoppedRoutines();
  return handle;
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  for (auto& slot : routines_)
    if (slot->id == handle.id) slot->stopped = true;
  SweepStoppedRoutines();
}

void Behaviour::StopAllRoutines() {
  for (auto& slot : routines_) slot->stopped = true;
  SweepStoppedRoutines();
}

bool Behaviour::IsRunning(RoutineHandle handle) const {
  return std::any_of(routines_.begin(), routines_.end(),
                     [handle](const auto& slot) { return slot->id == handle.id && !slot->stopped; });
}

void Behaviour::StepRoutines(RoutineRunner::Phase phase) {
  ++routineDepth_;
  // Routines started during the walk have already run this frame.
  std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
    RoutineSlot& slot = *routines_[i];
    if (slot.stopped) continue;
    if (!RoutineRunner::Step(slot.routine, phase, gameObject().name)) slot.stopped = true;
  }
  --routineDepth_;
  SweepStoppedRoutines();
}

void Behaviour::SweepStoppedRoutines() {
  // A routine may stop itself (or all of its behaviour's) while running: its frame must
  // outlive the call, so it goes once nothing runs.
  if (routineDepth_ > 0) return;
  std::erase_if(routines_, [](const auto& slot) { return slot->stopped; });
}

}  // namespace engine
