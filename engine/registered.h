#pragma once
// Keeps a list of every live instance of a component type, so the renderer and the audio
// pass can walk them each frame without searching the whole scene.
#include <algorithm>
#include <ranges>
#include <vector>

namespace engine {

template <class T>
class Registered {
 public:
  // In creation order; includes inactive and disabled ones.
  static auto All() {
    return std::views::transform(List(), [](Registered* entry) { return static_cast<T*>(entry); });
  }

 protected:
  // The list holds the base: while it is being built (or torn down) the T around it is not
  // there yet (or any more), so it becomes a T only when the list is walked.
  Registered() { List().push_back(this); }
  ~Registered() { std::erase(List(), this); }
  Registered(const Registered&) = delete;
  Registered& operator=(const Registered&) = delete;

 private:
  static std::vector<Registered*>& List() {
    static std::vector<Registered*> list;
    return list;
  }
};

}  // namespace engine
