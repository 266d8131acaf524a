#include "foundation/dispatcher.h"

#include <exception>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/thread_pool.h"

namespace foundation {

void Dispatcher::Initialize() {
  if (_instance) return;
  engine::GameObject* holder = engine::GameObject::Create("Dispatcher");
  _instance = &holder->AddComponent<Dispatcher>();
  engine::GameObject::DontDestroyOnLoad(holder);
}

void Dispatcher::RunOnMainThread(Action action) {
  std::lock_guard lock(_backlogLock);
  _backlog.push_back(std::move(action));
  _queued = true;
}

void Dispatcher::RunAsync(Action action) { engine::ThreadPool::Post(std::move(action)); }

void Dispatcher::Update(float) {
  if (_queued) {
    std::lock_guard lock(_backlogLock);
    std::swap(_actions, _backlog);
    _queued = false;
  }
  // The list is ours alone now, so actions may queue more without a deadlock.
  for (Action& action : _actions) {
    // One failing action must not lose the ones queued after it.
    try {
      action();
    } catch (const std::exception& error) {
      engine::Log::Error(std::string("Dispatched action failed: ") + error.what());
    }
  }
  _actions.clear();
}

}  // namespace foundation
