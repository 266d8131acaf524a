#pragma once
// One instance per service type, created on first use and kept across scene loads. Derive
// a behaviour from Singleton<Itself>; a subclass that overrides OnApplicationQuit or
// OnDestroy calls Singleton's as well.
#include <atomic>
#include <mutex>
#include <string>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "foundation/type_name.h"

namespace foundation {

template <class T>
class Singleton : public engine::Behaviour {
 public:
  // Null (with a warning) once the application has begun to quit, so that nothing is
  // created again while everything is being torn down.
  static T* Instance() {
    if (m_ShuttingDown || engine::Engine::IsQuitting()) {
      engine::Log::Warning("[Singleton] Instance '" + TypeName<T>() + "' already destroyed. Returning null.");
      return nullptr;
    }
    std::lock_guard lock(m_Lock);
    if (!m_Instance) {
      T* found = engine::GameObject::FindObjectOfType<T>(true);
      if (!found) {
        engine::GameObject* holder = engine::GameObject::Create(TypeName<T>() + " (Singleton)");
        found = &holder->AddComponent<T>();
        engine::GameObject::DontDestroyOnLoad(holder);
      }
      m_Instance = found;
    }
    return m_Instance.Get();
  }

 protected:
  void OnApplicationQuit() override { m_ShuttingDown = true; }
  // A later access makes a fresh instance (once the engine runs again, if it is quitting).
  void OnDestroy() override { m_ShuttingDown = false; }

 private:
  // The handle reads null once the instance is destroyed.
  static inline engine::Handle<T> m_Instance;
  static inline std::mutex m_Lock;
  static inline std::atomic<bool> m_ShuttingDown = false;
};

}  // namespace foundation
