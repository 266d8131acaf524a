/*
 * Stores only local values and derives world values by walking up the parents. World setters do
 * the reverse: they convert the wanted value into the parent's space and store it as local. Parent
 * and child pointers mirror each other, so SetParent and the destructor update both sides.
 */
#include "engine/transform.h"

#include <algorithm>

#include "engine/game_object.h"

namespace engine {
namespace {

Vector3 Scaled(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

Vector3 Unscaled(Vector3 a, Vector3 b) {
  // A zero scale gives 0 instead of infinity; the coordinate on that axis was flattened and can't
  // be recovered.
  auto divide = [](float value, float by) { return by != 0 ? value / by : 0.0f; };
  return {divide(a.x, b.x), divide(a.y, b.y), divide(a.z, b.z)};
}

}  // namespace

Transform::~Transform() {
  if (parent_) std::erase(parent_->children_, this);
  // The children survive as roots and keep their local values, which now count as world values.
  for (Transform* child : children_) child->parent_ = nullptr;
}

Vector3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vector3 position) {
  localPosition = parent_ ? parent_->InverseTransformPoint(position) : position;
}

Quaternion Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation : localRotation; }

void Transform::SetRotation(Quaternion rotation) {
  localRotation = parent_ ? parent_->Rotation().Inverse() * rotation : rotation;
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::EulerAngles() const { return Rotation().EulerAngles(); }
void Transform::SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
Vector3 Transform::LocalEulerAngles() const { return localRotation.EulerAngles(); }
void Transform::SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }

Vector3 Transform::LossyScale() const { return parent_ ? Scaled(parent_->LossyScale(), localScale) : localScale; }

Vector3 Transform::Forward() const { return Rotation() * Vector3::Forward(); }
Vector3 Transform::Right() const { return Rotation() * Vector3::Right(); }
Vector3 Transform::Up() const { return Rotation() * Vector3::Up(); }

void Transform::SetForward(Vector3 direction) { SetRotation(LookRotation(direction, Vector3::Up())); }

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
  // Scale, then rotate, then move. With no rotation, scale 2 and localPosition.x = 1, a point at x
  // = 3 lands at 2 * 3 + 1 = 7 in the parent's space.
  Vector3 inParent = localPosition + localRotation * Scaled(localScale, localPoint);
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
  // Undoes TransformPoint in the opposite order, outermost parent first: (7 - 1) / 2 = 3.
  return Unscaled(localRotation.Inverse() * (inParent - localPosition), localScale);
}

Vector3 Transform::TransformDirection(Vector3 localDirection) const { return Rotation() * localDirection; }

Vector3 Transform::InverseTransformDirection(Vector3 worldDirection) const {
  return Rotation().Inverse() * worldDirection;
}

Vector3 Transform::TransformVector(Vector3 localVector) const {
  // Subtracting the transformed origin cancels the translation and leaves rotation and scale,
  // including the parents'.
  return TransformPoint(localVector) - TransformPoint(Vector3::Zero());
}

void Transform::Translate(Vector3 offset, bool selfSpace) {
  SetPosition(Position() + (selfSpace ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 degrees, bool selfSpace) {
  Quaternion turn = Quaternion::Euler(degrees);
  // The order of the product picks the axes: a turn on the right acts about the object's own axes,
  // one on the left about the world's.
  if (selfSpace) localRotation = localRotation * turn;
  else SetRotation(turn * Rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  Vector3 direction = worldTarget - Position();
  // A target at the object's own position gives no direction, so the rotation is kept.
  if (direction.SqrMagnitude() > 0) SetRotation(LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // IsChildOf counts the object itself and its descendants; accepting one as parent would make a
  // loop, and the walks up the parents would never end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // The world pose must be read before parent_ changes, as it is computed through the old parent.
  Vector3 position = Position();
  Quaternion rotation = Rotation();
  Vector3 scale = LossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(position);
    SetRotation(rotation);
    // A world scale of 2 under a parent of scale 4 becomes a local scale of 0.5.
    localScale = parent_ ? Unscaled(scale, parent_->LossyScale()) : scale;
  }
}

Transform& Transform::Root() {
  Transform* at = this;
  while (at->parent_) at = at->parent_;
  return *at;
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < ChildCount() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* at = this; at; at = at->parent_)
    if (at == &ancestor) return true;
  return false;
}

// The first name is matched against direct children only, and the rest of the path is searched
// below the match. If that fails, the next sibling of the same name is tried.
Transform* Transform::Find(std::string_view path) const {
  std::size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject().name != first) continue;
    if (slash == std::string_view::npos) return child;
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Direct children win over deeper matches. After that each child's subtree is searched in turn, so
// a deep match under the first child comes before a shallower one under the second.
Transform* Transform::FindDeep(std::string_view name) const {
  for (Transform* child : children_)
    if (child->gameObject().name == name) return child;
  for (Transform* child : children_)
    if (Transform* found = child->FindDeep(name)) return found;
  return nullptr;
}

}  // namespace engine
