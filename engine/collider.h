#pragma once
// Shapes in the physics world. A collider under a RigidBody (on its object or a child)
// moves with that body; one without a body is static, moved only by its transform.
#include <memory>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class RigidBody;
class TerrainData;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // Reports overlaps (OnTriggerEnter / Exit) but pushes nothing.
  bool isTrigger = false;
  float friction = 0.6f;
  float bounciness = 0;
  // Offset of the shape in the object's local space.
  Vector3 center;

  RigidBody* AttachedRigidBody() const;
  // World-space box around the shape.
  Bounds GetBounds() const;
};

class BoxCollider final : public Collider {
 public:
  Vector3 size = Vector3::One();
};

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;
};

class CapsuleCollider final : public Collider {
 public:
  float radius = 0.5f;
  // End to end, including the caps.
  float height = 2;
  // The axis it lies along: 0 x, 1 y, 2 z.
  int direction = 1;
};

// Solid ground over a TerrainData's own height array: a dug height is solid at the next
// query or step, with nothing rebuilt. Always static; scaling the object does nothing.
class HeightfieldCollider final : public Collider {
 public:
  HeightfieldCollider() = default;
  explicit HeightfieldCollider(std::shared_ptr<TerrainData> terrain) : terrainData(std::move(terrain)) {}

  std::shared_ptr<TerrainData> terrainData;
};

}  // namespace engine
