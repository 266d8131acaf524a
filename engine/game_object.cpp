/*
 * Keeps scene objects and the components they own, with the object registry as the shared list
 * behind creation, lookups and scene-wide visits. A new component is stored in its object first
 * and then reported to the registry. Activity is worked out on demand by walking up the parents,
 * so a change of parent needs no flags updated. Lookups scan the registry in its own order and
 * return the first active match.
 */
#include "engine/game_object.h"

#include "engine/behaviour.h"
#include "engine/object_registry.h"

namespace engine {

GameObject::GameObject(std::string name_) : name(std::move(name_)) {}

GameObject::~GameObject() {
  // Components may look at their object (and its transform) while they go.
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name) { return ObjectRegistry::Instance().Create(std::move(name)); }

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (object) object->transform().Root().gameObject().keptOnLoad_ = true;
}

GameObject* GameObject::Find(std::string_view name) {
  for (const auto& object : ObjectRegistry::Instance().Objects())
    if (object->name == name && object->ActiveInHierarchy()) return object.get();
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (const auto& object : ObjectRegistry::Instance().Objects())
    if (object->tag == tag && object->ActiveInHierarchy()) return object.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  for (const auto& object : ObjectRegistry::Instance().Objects())
    if (object->tag == tag && object->ActiveInHierarchy()) found.push_back(object.get());
  return found;
}

bool GameObject::ActiveInHierarchy() const {
  for (const Transform* at = &transform_; at; at = at->Parent())
    if (!at->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  // Taken before the flag changes, so a real transition can be told apart: under an inactive
  // parent the answer is false before and after, and neither branch below runs.
  bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  if (!wasActive && ActiveInHierarchy()) ObjectRegistry::Instance().AwakeActivated(*this);
  // Inactive ones are included because this object's own flag is already off; a visit limited to
  // active objects would return at once and stop nothing.
  if (wasActive && !active)
    for (Behaviour* behaviour : GetComponentsInChildren<Behaviour>(true)) behaviour->StopAllRoutines();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  // Taken before the move empties the pointer; the component itself stays at the same address.
  Component& attached = *component;
  components_.push_back(std::move(component));
  ObjectRegistry::Instance().Attached(*this, attached);
}

void GameObject::VisitHierarchy(bool includeInactive, const std::function<bool(Component&)>& visit) const {
  if (!includeInactive && !ActiveInHierarchy()) return;
  std::function<bool(const GameObject&)> walk = [&](const GameObject& object) {
    // True here skips this subtree but lets the walk go on to the siblings; only a false from
    // `visit` ends the whole walk.
    if (!includeInactive && !object.activeSelf_) return true;
    for (const auto& component : object.components_)
      if (!visit(*component)) return false;
    for (const Transform* child : object.transform_.Children())
      if (!walk(child->gameObject())) return false;
    return true;
  };
  walk(*this);
}

void GameObject::VisitScene(bool includeInactive, const std::function<bool(Component&)>& visit) {
  for (const auto& object : ObjectRegistry::Instance().Objects()) {
    if (!includeInactive && !object->ActiveInHierarchy()) continue;
    for (const auto& component : object->components_)
      if (!visit(*component)) return;
  }
}

Transform& Component::transform() const { return owner_->transform(); }

}  // namespace engine
