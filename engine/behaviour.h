#pragma once
// Behaviours are the components with game logic: the frame loop calls them when they are
// created, before their first update, every frame, every physics step and on contact.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/routine.h"

namespace engine {

struct Collision;
class Collider;

// Identifies a started routine, for stopping it or asking whether it still runs.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Behaviour : public Component {
 public:
  Behaviour();
  ~Behaviour() override;

  // A disabled behaviour gets no Start or updates; its routines go on, and it still hears
  // about collisions and triggers, which are facts about its object.
  bool enabled = true;
  bool IsActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update(float /*deltaTime*/) {}
  virtual void LateUpdate(float /*deltaTime*/) {}
  virtual void FixedUpdate(float /*fixedDeltaTime*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnDestroy() {}
  // Called on every behaviour when the application begins to quit, before anything goes.
  virtual void OnApplicationQuit() {}
  // The windowed game calls this inside its ImGui frame; never called headless.
  virtual void OnGUI() {}

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRunning(RoutineHandle handle) const;

 private:
  friend class ObjectRegistry;

  struct RoutineSlot {
    Routine routine;
    std::uint64_t id;
    bool stopped = false;
  };
  void StepRoutines(RoutineRunner::Phase phase);
  void SweepStoppedRoutines();

  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  int routineDepth_ = 0;
  bool awoken_ = false;
  bool started_ = false;
};

}  // namespace engine
