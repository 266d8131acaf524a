#include "engine/object_registry.h"

#include <algorithm>
#include <exception>

#include "engine/log.h"

namespace engine {

ObjectRegistry& ObjectRegistry::Instance() {
  // Never destroyed: behaviours left at exit must not run against half-torn-down statics.
  // Engine::Shutdown is where objects go.
  static ObjectRegistry* registry = new ObjectRegistry;
  return *registry;
}

GameObject* ObjectRegistry::Create(std::string name) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
  return objects_.back().get();
}

void ObjectRegistry::Attached(GameObject& object, Component& component) {
  auto* behaviour = dynamic_cast<Behaviour*>(&component);
  if (!behaviour) return;
  behaviours_.push_back(behaviour);
  if (awakeBatchDepth_ > 0) {
    deferredAwake_.emplace_back(behaviour);
  } else if (object.ActiveInHierarchy()) {
    behaviour->awoken_ = true;
    Guarded(*behaviour, "Awake", [behaviour] { behaviour->Awake(); });
  }
}

void ObjectRegistry::Detached(Behaviour& behaviour) {
  auto found = std::find(behaviours_.begin(), behaviours_.end(), &behaviour);
  if (found != behaviours_.end()) {
    *found = nullptr;
    behavioursHaveGaps_ = true;
  }
}

void ObjectRegistry::AwakeActivated(GameObject& root) {
  if (awakeBatchDepth_ > 0 || !root.ActiveInHierarchy()) return;
  for (Behaviour* behaviour : root.GetComponentsInChildren<Behaviour>()) {
    if (behaviour->awoken_) continue;
    behaviour->awoken_ = true;
    Guarded(*behaviour, "Awake", [behaviour] { behaviour->Awake(); });
  }
}

void ObjectRegistry::EndAwakeBatch() {
  if (--awakeBatchDepth_ > 0) return;
  std::vector<Handle<Behaviour>> waiting = std::move(deferredAwake_);
  deferredAwake_.clear();
  for (const Handle<Behaviour>& handle : waiting) {
    Behaviour* behaviour = handle.Get();
    if (!behaviour || behaviour->awoken_ || !behaviour->gameObject().ActiveInHierarchy()) continue;
    behaviour->awoken_ = true;
    Guarded(*behaviour, "Awake", [behaviour] { behaviour->Awake(); });
  }
}

void ObjectRegistry::ScheduleDestroy(Object& object, double due) {
  for (PendingDestroy& pending : pendingDestroy_)
    if (pending.target == &object) {
      pending.due = std::min(pending.due, due);
      return;
    }
  pendingDestroy_.push_back({Handle<Object>(&object), due});
}

void ObjectRegistry::DestroyDue(double now) {
  // OnDestroy may destroy more; those go in the same pass.
  for (bool found = true; found;) {
    found = false;
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
      if (pendingDestroy_[i].due > now && pendingDestroy_[i].target) continue;
      Object* target = pendingDestroy_[i].target.Get();
      pendingDestroy_.erase(pendingDestroy_.begin() + static_cast<std::ptrdiff_t>(i));
      if (target) {
        if (auto* object = dynamic_cast<GameObject*>(target)) DestroyNow(*object);
        else if (auto* component = dynamic_cast<Component*>(target)) DestroyComponentNow(*component);
      }
      found = true;
      break;
    }
  }
  CompactBehaviours();
}

void ObjectRegistry::DestroyAll(bool keepMarked) {
  std::vector<Handle<GameObject>> roots;
  for (const auto& object : objects_)
    if (!object->transform().Parent() && !(keepMarked && object->KeptOnLoad())) roots.emplace_back(object.get());
  for (const Handle<GameObject>& root : roots)
    if (GameObject* object = root.Get()) DestroyNow(*object);
  if (!keepMarked) {
    // What OnDestroy made during shut-down goes too.
    while (!objects_.empty()) DestroyNow(objects_.back()->transform().Root().gameObject());
    pendingDestroy_.clear();
    deferredAwake_.clear();
  }
  CompactBehaviours();
}

void ObjectRegistry::DestroyNow(GameObject& root) {
  // Depth first, so children are told (and go) before their parents.
  std::vector<Handle<GameObject>> order;
  std::function<void(GameObject&)> collect = [&](GameObject& object) {
    for (Transform* child : object.transform().Children()) collect(child->gameObject());
    order.emplace_back(&object);
  };
  collect(root);
  for (const Handle<GameObject>& handle : order) {
    GameObject* object = handle.Get();
    if (!object) continue;
    object->destroying_ = true;
    for (Behaviour* behaviour : object->GetComponents<Behaviour>())
      if (behaviour->awoken_) Guarded(*behaviour, "OnDestroy", [behaviour] { behaviour->OnDestroy(); });
  }
  if (root.transform().Parent()) root.transform().SetParent(nullptr, false);
  for (const Handle<GameObject>& handle : order) {
    GameObject* object = handle.Get();
    if (!object) continue;
    auto found = std::find_if(objects_.begin(), objects_.end(),
                              [object](const auto& owned) { return owned.get() == object; });
    if (found == objects_.end()) continue;
    std::unique_ptr<GameObject> doomed = std::move(*found);
    objects_.erase(found);
    doomed.reset();
  }
}

void ObjectRegistry::DestroyComponentNow(Component& component) {
  GameObject& object = component.gameObject();
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component); behaviour && behaviour->awoken_)
    Guarded(*behaviour, "OnDestroy", [behaviour] { behaviour->OnDestroy(); });
  auto& components = object.components_;
  auto found = std::find_if(components.begin(), components.end(),
                            [&component](const auto& owned) { return owned.get() == &component; });
  if (found == components.end()) return;
  std::unique_ptr<Component> doomed = std::move(*found);
  components.erase(found);
}

void ObjectRegistry::CompactBehaviours() {
  if (!behavioursHaveGaps_) return;
  std::erase(behaviours_, nullptr);
  behavioursHaveGaps_ = false;
}

void ObjectRegistry::ForEachBehaviour(const std::function<void(Behaviour&)>& visit) {
  // Behaviours added during the walk wait for the next one; removed ones leave a null.
  std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count && i < behaviours_.size(); ++i)
    if (Behaviour* behaviour = behaviours_[i]) visit(*behaviour);
}

void ObjectRegistry::RunStarts() {
  // Objects made in Start are started in the same pass.
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* behaviour = behaviours_[i];
    if (!behaviour || behaviour->started_ || !behaviour->awoken_ || !behaviour->IsActiveAndEnabled()) continue;
    behaviour->started_ = true;
    Guarded(*behaviour, "Start", [behaviour] { behaviour->Start(); });
  }
}

void ObjectRegistry::RunFixedUpdate(float deltaTime) {
  ForEachBehaviour([deltaTime](Behaviour& behaviour) {
    if (behaviour.started_ && behaviour.IsActiveAndEnabled())
      Guarded(behaviour, "FixedUpdate", [&behaviour, deltaTime] { behaviour.FixedUpdate(deltaTime); });
  });
}

void ObjectRegistry::RunUpdate(float deltaTime) {
  ForEachBehaviour([deltaTime](Behaviour& behaviour) {
    if (behaviour.started_ && behaviour.IsActiveAndEnabled())
      Guarded(behaviour, "Update", [&behaviour, deltaTime] { behaviour.Update(deltaTime); });
  });
}

void ObjectRegistry::RunLateUpdate(float deltaTime) {
  ForEachBehaviour([deltaTime](Behaviour& behaviour) {
    if (behaviour.started_ && behaviour.IsActiveAndEnabled())
      Guarded(behaviour, "LateUpdate", [&behaviour, deltaTime] { behaviour.LateUpdate(deltaTime); });
  });
}

void ObjectRegistry::RunRoutines(RoutineRunner::Phase phase) {
  ForEachBehaviour([phase](Behaviour& behaviour) {
    if (!behaviour.routines_.empty() && behaviour.gameObject().ActiveInHierarchy()) behaviour.StepRoutines(phase);
  });
}

void ObjectRegistry::RunApplicationQuit() {
  ForEachBehaviour([](Behaviour& behaviour) {
    Guarded(behaviour, "OnApplicationQuit", [&behaviour] { behaviour.OnApplicationQuit(); });
  });
}

void ObjectRegistry::RunGUI() {
  ForEachBehaviour([](Behaviour& behaviour) {
    if (behaviour.started_ && behaviour.IsActiveAndEnabled())
      Guarded(behaviour, "OnGUI", [&behaviour] { behaviour.OnGUI(); });
  });
}

void ObjectRegistry::Guarded(Behaviour& behaviour, std::string_view what, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& error) {
    Log::Error(std::string(what) + " failed on " + behaviour.gameObject().name + ": " + error.what());
  } catch (...) {
    Log::Error(std::string(what) + " failed on " + behaviour.gameObject().name);
  }
}

}  // namespace engine
