#pragma once
// The live scene: owns every game object and walks the behaviours for the frame loop.
// Internal to the engine.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace engine {

class ObjectRegistry {
 public:
  static ObjectRegistry& Instance();

  GameObject* Create(std::string name);
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

  // Components: registration, and Awake now, when active, or when the batch closes.
  void Attached(GameObject& object, Component& component);
  void Detached(Behaviour& behaviour);
  void AwakeActivated(GameObject& root);
  // Instantiating a template opens a batch so Awake runs once the whole tree is built.
  void BeginAwakeBatch() { ++awakeBatchDepth_; }
  void EndAwakeBatch();

  void ScheduleDestroy(Object& object, double due);
  // Destroys what was due by `now`, including what those OnDestroy calls destroyed.
  void DestroyDue(double now);
  // Scene loads keep the objects marked to stay; shut-down keeps nothing.
  void DestroyAll(bool keepMarked);

  // Frame phases.
  void RunStarts();
  void RunFixedUpdate(float deltaTime);
  void RunUpdate(float deltaTime);
  void RunLateUpdate(float deltaTime);
  void RunRoutines(RoutineRunner::Phase phase);
  void RunApplicationQuit();
  void RunGUI();

  // A behaviour's callback, with any exception it throws logged instead of ending the loop.
  static void Guarded(Behaviour& behaviour, std::string_view what, const std::function<void()>& call);

 private:
  void ForEachBehaviour(const std::function<void(Behaviour&)>& visit);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void CompactBehaviours();

  std::vector<std::unique_ptr<GameObject>> objects_;
  // In order of creation; null where a behaviour has gone, until compacted.
  std::vector<Behaviour*> behaviours_;
  bool behavioursHaveGaps_ = false;
  struct PendingDestroy {
    Handle<Object> target;
    double due;
  };
  std::vector<PendingDestroy> pendingDestroy_;
  int awakeBatchDepth_ = 0;
  std::vector<Handle<Behaviour>> deferredAwake_;
};

}  // namespace engine
