#pragma once
// Scenes by number, each built by a registered function. Loading one destroys every object
// not kept with GameObject::DontDestroyOnLoad, then runs the builder. A load happens at the
// end of the frame that asks for it (or at the start of the next, if asked between frames),
// never in the middle of the loop's iteration.
#include <functional>
#include <memory>

#include "engine/event.h"

namespace engine {

// The progress of LoadSceneAsync: 0.9 while waiting for activation, 1 when done.
struct SceneLoadOperation {
  float progress = 0;
  bool isDone = false;
  // False holds the load at 0.9 until set.
  bool allowSceneActivation = true;
};

class SceneManager {
 public:
  static constexpr int SCENE_COUNT = 5;
  using Builder = std::function<void()>;

  static void Register(int index, Builder builder);
  // An unknown index is logged and ignored.
  static void LoadScene(int index);
  static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int index);
  // -1 before the first load.
  static int ActiveSceneIndex();
  // Raised after a scene's builder has run, with the scene's index.
  static Event<int>& SceneLoaded();

  // The frame loop's safe point.
  static void ApplyPendingLoad();
  // Forgets the builders and the active scene (at engine shut-down).
  static void Reset();
};

}  // namespace engine
