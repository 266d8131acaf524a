#pragma once
// Base of everything that lives in the scene (objects and their components), and a handle
// that notices when what it points at has been destroyed.
#include <memory>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Removes a game object (with its children) or a component at the end of the frame,
  // or `delay` seconds of engine time later. A null object is ignored.
  static void Destroy(Object* object, float delay = 0.0f);

  // True once Destroy has been asked for; the object still works until it goes.
  bool IsDestroying() const { return destroying_; }

 private:
  template <class T>
  friend class Handle;
  friend class ObjectRegistry;

  std::shared_ptr<Object*> self_;
  bool destroying_ = false;
};

// A non-owning pointer that reads as null once its object has been destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : object_(object) {
    if (object) self_ = static_cast<const Object*>(object)->self_;
  }

  T* Get() const { return self_ && *self_ ? object_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* object_ = nullptr;
  std::shared_ptr<Object*> self_;
};

}  // namespace engine
