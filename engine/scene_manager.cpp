/*
 * Holds at most one requested scene change and carries it out when the frame loop calls
 * ApplyPendingLoad. LoadScene and LoadSceneAsync only record the request in the shared SceneState.
 * Applying it destroys the old objects, runs the registered builder, completes the operation and
 * then raises SceneLoaded. A builder has to be registered before its load is applied, or the scene
 * stays empty.
 */
#include "engine/scene_manager.h"

#include <array>
#include <cstdint>
#include <string>

#include "engine/log.h"
#include "engine/object_registry.h"
#include "engine/time.h"

namespace engine {
namespace {

struct SceneState {
  std::array<SceneManager::Builder, SceneManager::SCENE_COUNT> builders;
  int active = -1;
  int pending = -1;
  std::shared_ptr<SceneLoadOperation> operation;
  // An asynchronous load shows its progress for at least a frame before it activates.
  std::int64_t requestFrame = 0;
};

// Created on first use, so registering works even during static initialisation.
SceneState& State() {
  static SceneState state;
  return state;
}

bool Known(int index) {
  if (index >= 0 && index < SceneManager::SCENE_COUNT) return true;
  Log::Error("Unknown scene " + std::to_string(index));
  return false;
}

}  // namespace

void SceneManager::Register(int index, Builder builder) {
  if (Known(index)) State().builders[static_cast<std::size_t>(index)] = std::move(builder);
}

void SceneManager::LoadScene(int index) {
  if (!Known(index)) return;
  SceneState& state = State();
  // A newer request replaces one not yet carried out, like a second button press.
  if (state.operation) state.operation->isDone = true;
  state.operation.reset();
  state.pending = index;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int index) {
  auto operation = std::make_shared<SceneLoadOperation>();
  if (!Known(index)) {
    // Handed back as done so that a caller polling isDone does not wait for ever; progress stays
    // 0.
    operation->isDone = true;
    return operation;
  }
  // This must come first: LoadScene marks the operation in the state as done and drops it, which
  // would hit the new one if it were already stored.
  LoadScene(index);
  SceneState& state = State();
  state.operation = operation;
  state.requestFrame = Time::frameCount;
  return operation;
}

int SceneManager::ActiveSceneIndex() { return State().active; }

Event<int>& SceneManager::SceneLoaded() {
  static Event<int> event;
  return event;
}

void SceneManager::ApplyPendingLoad() {
  SceneState& state = State();
  if (state.pending < 0) return;
  if (state.operation) {
    state.operation->progress = 0.9f;
    // A load asked for in frame 10 activates in frame 11 at the earliest. Until then the request
    // stays pending and is tried again on the next call.
    if (Time::frameCount <= state.requestFrame || !state.operation->allowSceneActivation) return;
  }
  // The request is taken out of the state before any object code or builder runs, so a load they
  // ask for is kept as a new request.
  int index = std::exchange(state.pending, -1);
  std::shared_ptr<SceneLoadOperation> operation = std::move(state.operation);
  state.operation.reset();

  ObjectRegistry::Instance().DestroyAll(true);
  state.active = index;
  if (const Builder& builder = state.builders[static_cast<std::size_t>(index)]) {
    try {
      builder();
    } catch (const std::exception& error) {
      // A failed builder leaves whatever it had made so far; the load still counts as done and
      // SceneLoaded is still raised.
      Log::Error("Building scene " + std::to_string(index) + " failed: " + error.what());
    }
  } else {
    Log::Warning("Scene " + std::to_string(index) + " has no builder; it is empty");
  }
  if (operation) {
    operation->progress = 1;
    operation->isDone = true;
  }
  SceneLoaded().Invoke(index);
}

void SceneManager::Reset() {
  SceneState& state = State();
  state = SceneState{};
}

}  // namespace engine
