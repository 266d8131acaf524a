#pragma once
// Keeps a list of every live instance of a component type, so the renderer and the audio
// pass can walk them each frame without searching the whole scene.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class Registered {
 public:
  // In creation order; includes inactive and disabled ones.
  static const std::vector<T*>& All() { return List(); }

 protected:
  Registered() { List().push_back(static_cast<T*>(this)); }
  ~Registered() { std::erase(List(), static_cast<T*>(this)); }
  Registered(const Registered&) = delete;
  Registered& operator=(const Registered&) = delete;

 private:
  static std::vector<T*>& List() {
    static std::vector<T*> list;
    return list;
  }
};

}  // namespace engine
