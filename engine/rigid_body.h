#pragma once
// A body the physics world moves. Its colliders are those on its object and on children
// without a body of their own. Settings are fields, read before each physics step; the
// motion state is read and written through the methods.
#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

enum class ForceMode {
  Force,           // newtons, over the step
  Acceleration,    // like Force, ignoring mass
  Impulse,         // newton-seconds, at once
  VelocityChange,  // like Impulse, ignoring mass
};

class RigidBody final : public Component {
 public:
  enum Constraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
  };

  RigidBody();
  ~RigidBody() override;

  float mass = 1;
  // Fraction of velocity lost per second (0: none).
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  // Moved only by its transform (or MovePosition); pushes dynamic bodies, is not pushed.
  bool isKinematic = false;
  std::uint32_t constraints = None;
  // In the object's local space; the body turns about this point.
  Vector3 centerOfMass;
  // Bodies slower than these for a while fall asleep.
  float sleepLinearThreshold = 0.05f;
  float sleepAngularThreshold = 0.05f;

  Vector3 Velocity() const;
  void SetVelocity(Vector3 velocity);
  // Degrees per second about each world axis.
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(Vector3 degreesPerSecond);
  Vector3 WorldCenterOfMass() const;
  Vector3 GetPointVelocity(Vector3 worldPoint) const;

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode = ForceMode::Force);

  // For kinematic bodies: where to be after the next step (moves the transform now).
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();
};

}  // namespace engine
