#pragma once
// A wheel of a vehicle: a suspension ray cast down from the wheel's object, pushing and
// driving the RigidBody above it. All wheels of one body form one raycast vehicle.
// The wheel's forward is its body's forward (z), turned by steerAngle.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Collider;

struct WheelHit {
  Vector3 point;
  Vector3 normal;
  // Null when what the wheel touched has gone since the last physics step.
  Collider* collider = nullptr;
  // Suspension force, newtons.
  float force = 0;
};

class WheelCollider final : public Component {
 public:
  WheelCollider();
  ~WheelCollider() override;

  float radius = 0.4f;
  // How far the wheel can drop below its object, metres.
  float suspensionDistance = 0.3f;
  // Spring per unit of body mass (so a heavier body needs no stiffer spring).
  float suspensionStiffness = 40;
  float dampingCompression = 4.4f;
  float dampingRelaxation = 2.3f;
  float maxSuspensionForce = 60000;
  // Grip: the tyre slips when the sideways force would exceed this times the load.
  float frictionSlip = 1.5f;
  // 0 keeps the body from rolling over in turns; 1 is the full physical roll.
  float rollInfluence = 0.1f;

  // Newton-metres; positive drives forward.
  float motorTorque = 0;
  float brakeTorque = 0;
  // Degrees; positive turns right.
  float steerAngle = 0;

  bool IsGrounded() const;
  // False (hit unchanged) when the wheel is off the ground.
  bool GetGroundHit(WheelHit& hit) const;
  // Where to draw the wheel: its centre and its turned, spun rotation.
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;
  // Revolutions per minute.
  float Rpm() const;
};

}  // namespace engine
