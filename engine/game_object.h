#pragma once
// A thing in the scene: a name, a tag, an active flag, a transform and its components.
// Every object belongs to the live scene from its creation until it is destroyed; creating
// one returns a pointer the scene keeps owning.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace engine {

class GameObject final : public Object {
 public:
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  // Physics layer 0..31: ray casts and collisions filter on it.
  int layer = 0;

  static GameObject* Create(std::string name = "GameObject");
  // Keeps the object (its root, when it has a parent) alive across scene loads.
  static void DontDestroyOnLoad(GameObject* object);
  // Only active objects are found.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  // Deactivating stops the routines of the behaviours underneath.
  void SetActive(bool active);
  bool CompareTag(std::string_view other) const { return tag == other; }
  bool KeptOnLoad() const { return keptOnLoad_; }

  // Awake runs at once (or when the object is first active, or when the template being
  // instantiated is complete); Start runs before the component's first update.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_)
      if (auto* match = dynamic_cast<T*>(component.get())) return match;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_)
      if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    return found;
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitHierarchy(includeInactive, [&found](Component& component) {
      found = dynamic_cast<T*>(&component);
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    VisitHierarchy(includeInactive, [&found](Component& component) {
      if (auto* match = dynamic_cast<T*>(&component)) found.push_back(match);
      return true;
    });
    return found;
  }
  // This object first, then its parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* at = &transform_; at; at = at->Parent())
      if (T* match = at->gameObject().GetComponent<T>()) return match;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class ObjectRegistry;

  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);
  // Calls `visit` on each component until it returns false.
  void VisitHierarchy(bool includeInactive, const std::function<bool(Component&)>& visit) const;
  static void VisitScene(bool includeInactive, const std::function<bool(Component&)>& visit);

  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool keptOnLoad_ = false;
};

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  VisitScene(includeInactive, [&found](Component& component) {
    found = dynamic_cast<T*>(&component);
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> found;
  VisitScene(includeInactive, [&found](Component& component) {
    if (auto* match = dynamic_cast<T*>(&component)) found.push_back(match);
    return true;
  });
  return found;
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return owner_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
