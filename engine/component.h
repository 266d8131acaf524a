#pragma once
// A part of a game object. Components are owned by their object and live as long as it does,
// unless destroyed on their own.
#include <vector>

#include "engine/object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  // Shortcuts to the owning object's lookups (defined in game_object.h).
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
};

}  // namespace engine
