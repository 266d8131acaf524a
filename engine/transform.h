#pragma once
// Where an object is: a pose relative to its parent, and the hierarchy of parents and children.
// World values are worked out from the parents on every read, so they are never stale.
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = Vector3::One();

  GameObject& gameObject() const { return *owner_; }

  // World pose.
  Vector3 Position() const;
  void SetPosition(Vector3 position);
  Quaternion Rotation() const;
  void SetRotation(Quaternion rotation);
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);
  // Degrees, each in [0, 360).
  Vector3 EulerAngles() const;
  void SetEulerAngles(Vector3 degrees);
  Vector3 LocalEulerAngles() const;
  void SetLocalEulerAngles(Vector3 degrees);
  // Scale in world space, ignoring the skew a rotated parent would give.
  Vector3 LossyScale() const;

  Vector3 Forward() const;
  Vector3 Right() const;
  Vector3 Up() const;
  // Turns the object so its forward axis points along `direction`.
  void SetForward(Vector3 direction);

  Vector3 TransformPoint(Vector3 localPoint) const;
  Vector3 InverseTransformPoint(Vector3 worldPoint) const;
  // Directions are rotated only; vectors are rotated and scaled.
  Vector3 TransformDirection(Vector3 localDirection) const;
  Vector3 InverseTransformDirection(Vector3 worldDirection) const;
  Vector3 TransformVector(Vector3 localVector) const;

  // Moves by `offset` in world space, or in the object's own axes when `selfSpace`.
  void Translate(Vector3 offset, bool selfSpace = true);
  // Turns by Euler degrees about the object's own axes, or the world's when not `selfSpace`.
  void Rotate(Vector3 degrees, bool selfSpace = true);
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());

  // Hierarchy. With `worldPositionStays` the object keeps its world pose under the new
  // parent; otherwise its local values stay and the world pose follows the parent.
  Transform* Parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& Root();
  const std::vector<Transform*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  bool IsChildOf(const Transform& ancestor) const;
  // A descendant by name, or by a path of names separated by "/" ("Turret/Cannon").
  Transform* Find(std::string_view path) const;
  // The first descendant at any depth with this name.
  Transform* FindDeep(std::string_view name) const;

 private:
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
