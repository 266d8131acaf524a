#pragma once
// Carries work from background threads to the main loop, and from the main loop to the
// engine's worker threads. Actions queued while the frame's actions run go to the next frame.
#include <atomic>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"

namespace foundation {

class Dispatcher : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  // Creates the dispatcher's object once and keeps it across scene loads. Main loop only,
  // before the first RunOnMainThread.
  static void Initialize();
  // From any thread.
  static void RunOnMainThread(Action action);
  static void RunAsync(Action action);
  template <class Work, class State>
  static void RunAsync(Work work, State state) {
    RunAsync([work = std::move(work), state = std::move(state)]() mutable { work(std::move(state)); });
  }

  // Runs the actions queued before this frame, in order of submission.
  void Update(float deltaTime) override;

 private:
  static inline std::vector<Action> _actions;
  static inline std::vector<Action> _backlog;
  static inline std::mutex _backlogLock;
  static inline std::atomic<bool> _queued = false;
  static inline engine::Handle<Dispatcher> _instance;
};

}  // namespace foundation
