// The tank on the ground: physics steps, driving, turret and cannon, contacts, and the
// remote following of a networked client.
#include <cmath>
#include <string>

#include "battlefield/tank/tank.h"
#include "battlefield/tank/tank_animator.h"
#include "engine/audio_source.h"
#include "engine/collider.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/rigid_body.h"
#include "engine/time.h"
#include "engine/wheel_collider.h"
#include "foundation/constants.h"
#include "foundation/my_engine.h"
#include "foundation/player.h"

namespace battlefield {
namespace {

using engine::Vector3;
using foundation::Constants;

constexpr float GROUND_PROBE_LENGTH = 0.4f;
constexpr float ENGINE_SOUND_FADE = 0.05f;
constexpr float STANDING_SPEED = 0.1f;
constexpr float HARD_CONTACT_SPEED = 5;
// A falling tank falls with five times normal gravity.
constexpr float EXTRA_FALL_GRAVITY = 4;
// Share of its speed along the ground a wheeled tank loses per second. The physics wheels
// roll without loss, so without it a tank would speed up for as long as it drove.
constexpr float ROLLING_RESISTANCE = 2.0f;
// Ground steeper than this is no place to stand: the tank is left to slide and tumble down
// into the bottom of the pit instead of clinging to the wall, on its side and unable to aim.
constexpr float STEEPEST_STANDING_DEGREES = 40;
// A tank lying at rest tipped further than this can neither drive nor aim; after a moment it
// is set back upright, a little above where it lay, facing the way it faced.
constexpr float TIPPED_DEGREES = 70;
constexpr float RIGHTING_DELAY = 1.5f;
constexpr float RIGHTING_LIFT = 1.0f;
constexpr float RESTING_SPEED = 1.0f;

// Angle difference to a target angle, taken the short way when the target is far above.
float TowardsAngle(float target, float current) {
  float difference = target - current;
  return difference > 180 ? difference - 360 : difference;
}

// Moves a copy towards the received value, or jumps to it when already close.
float Follow(float current, float received) {
  if (std::fabs(current - received) > 0.1f) return current + (received - current) * Constants::CLIENT_UPDATERATE_ROTATION;
  return received;
}

// Keeps a standing tank where it is. The physics wheels and a body's friction only slow a
// creep down a slope, however hard they brake: over a turn a tank would slide metres away
// from where it aimed. So the pull down the slope is taken off and any drift stopped within
// the step, and the tank does not turn on the spot. What stands along the axis the tank is
// carried on (its suspension, or the ground's normal for a tank without wheels) is left
// alone, so it still settles and sinks into a crater dug under it.
void HoldPlace(Tank& tank, engine::RigidBody& body, float deltaTime) {
  if (body.IsSleeping()) return;
  Vector3 carried = tank.wheelAxis.empty() ? tank.groundNormal : tank.transform().Up();
  Vector3 gravity = engine::Physics::Gravity();
  Vector3 downhill = gravity - carried * Vector3::Dot(gravity, carried);
  Vector3 velocity = body.Velocity();
  Vector3 drift = velocity - carried * Vector3::Dot(velocity, carried);
  body.AddForce(-(downhill + drift / deltaTime), engine::ForceMode::Acceleration);
  Vector3 up = tank.transform().Up();
  Vector3 spin = body.AngularVelocity();
  body.SetAngularVelocity(spin - up * Vector3::Dot(spin, up));
}

}  // namespace

void Tank::FixedUpdate(float deltaTime) {
  CheckGround();
  if (body_ && !body_->isKinematic) {
    const float tilt = engine::AngleBetween(transform().Up(), Vector3::Up());
    RightIfTipped(tilt, deltaTime);
    Vector3 velocity = body_->Velocity();
    if (!onGround) {
      velocity.y += EXTRA_FALL_GRAVITY * engine::Physics::Gravity().y * deltaTime;
      body_->SetVelocity(velocity);
      fallingSpeed = velocity;
    } else if (currentVelocity == 0) {
      if (tilt <= STEEPEST_STANDING_DEGREES) HoldPlace(*this, *body_, deltaTime);
    } else if (!wheelAxis.empty()) {
      Vector3 along = velocity - groundNormal * Vector3::Dot(velocity, groundNormal);
      if (along.SqrMagnitude() > STANDING_SPEED * STANDING_SPEED) {
        body_->SetVelocity(velocity - along * (ROLLING_RESISTANCE * deltaTime));
      }
    }
  }
  FadeEngineSound();
  FollowServer(deltaTime);
}

void Tank::RightIfTipped(float tilt, float deltaTime) {
  bool resting = body_->Velocity().Magnitude() < RESTING_SPEED;
  if (!resting || Dead() || tilt <= TIPPED_DEGREES) {
    tippedFor_ = 0;
    return;
  }
  tippedFor_ += deltaTime;
  if (tippedFor_ < RIGHTING_DELAY) return;
  tippedFor_ = 0;
  // The heading is what the nose or, with the nose straight up or down, the roof pointed at.
  Vector3 heading = engine::ProjectOnPlane(transform().Forward(), Vector3::Up());
  if (heading.SqrMagnitude() < 0.01f) heading = engine::ProjectOnPlane(-transform().Up(), Vector3::Up());
  if (heading.SqrMagnitude() < 0.01f) heading = Vector3::Forward();
  PlaceAt(transform().Position() + Vector3::Up() * RIGHTING_LIFT, engine::LookRotation(heading.Normalized()));
  engine::Log::Info("Tank of " + (controllingPlayer ? controllingPlayer->PlayerId() : std::string("nobody")) +
                    " righted");
}

void Tank::PlaceAt(Vector3 position, engine::Quaternion rotation) {
  transform().SetPosition(position);
  transform().SetRotation(rotation);
  body_->SetVelocity(Vector3::Zero());
  body_->SetAngularVelocity(Vector3::Zero());
  body_->WakeUp();
}

void Tank::CheckGround() {
  if (!wheelAxis.empty()) {
    for (const WheelAxis& axis : wheelAxis) {
      engine::WheelHit hit;
      if (axis.leftWheel && axis.leftWheel->GetGroundHit(hit)) {
        groundNormal = hit.normal;
        onGround = true;
        return;
      }
    }
    groundNormal = Vector3::Up();
    onGround = false;
    return;
  }
  if (!capsule_) return;
  engine::Bounds bounds = capsule_->GetBounds();
  float drop = capsule_->direction == 1 ? capsule_->height * 0.5f : capsule_->radius;
  Vector3 origin = bounds.center - Vector3::Up() * drop + Vector3::Up() * 0.1f;
  Vector3 direction = -(transform().Up() * raycastDistance);
  // The probe starts inside the tank's own capsule, which must not count as ground.
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(origin, direction.Normalized(), GROUND_PROBE_LENGTH)) {
    if (hit.collider && hit.collider->AttachedRigidBody() == body_ && body_) continue;
    if (hit.gameObject && &hit.gameObject->transform().Root() == &transform().Root()) continue;
    if (!onGround && !hitSound.empty()) {
      foundation::MyEngine::PlayAudioAtLocation(hitSound, transform().Position(), 1, 0.1f, 3);
    }
    groundNormal = hit.normal;
    onGround = true;
    return;
  }
  if (touchingGround <= 0) {
    groundNormal = Vector3::Up();
    onGround = false;
  } else {
    onGround = true;
    groundNormal = touchingGroundVector;
  }
}

void Tank::FadeEngineSound() {
  if (!onGround || !tankIdle || !tankMove || !body_) return;
  Vector3 velocity = body_->Velocity();
  bool standing = std::fabs(velocity.x) < STANDING_SPEED && std::fabs(velocity.z) < STANDING_SPEED;
  engine::AudioSource& fadingOut = standing ? *tankMove : *tankIdle;
  engine::AudioSource& fadingIn = standing ? *tankIdle : *tankMove;
  if (fadingOut.volume <= 0) return;
  fadingOut.volume = engine::Clamp01(fadingOut.volume - ENGINE_SOUND_FADE);
  fadingIn.volume = engine::Clamp01(fadingIn.volume + ENGINE_SOUND_FADE);
}

void Tank::FollowServer(float deltaTime) {
  // The mirror fills in received data only for other players' tanks.
  if (!Session().IsClient() || !serverTankData) return;
  const TankProcessedData& data = *serverTankData;
  if (data.updatePower) {
    if (std::fabs(strength_ - data.power) > 0.1f) SetStrength(Follow(strength_, data.power));
    else strength_ = data.power;
  }
  if (data.updateGas) gas = Follow(gas, data.gas);

  const float rate = Constants::CLIENT_UPDATERATE_ROTATION;
  engine::Quaternion received = engine::Quaternion::Euler(data.eulerAngles);
  if (body_ && body_->isKinematic) {
    if (data.updatePosAndRot) {
      Vector3 position = transform().Position();
      if (deltaTime > 0) vel = engine::Clamp(Vector3::Distance(position, data.pos) / (5 * deltaTime), 0, velocity);
      engine::Quaternion rotation = transform().Rotation();
      transform().SetPositionAndRotation(
          Vector3::Lerp(position, data.pos, Constants::CLIENT_UPDATERATE_POSITION),
          engine::RotateTowards(rotation, received, rate * engine::Angle(rotation, received)));
    }
    if (data.updateHeadAndCannon) {
      if (headControlledByAnimator) {
        headAngle += (data.head - headAngle) * rate;
      } else if (head) {
        Vector3 angles = head->LocalEulerAngles();
        engine::Quaternion target = engine::Quaternion::Euler(angles.x, data.head, angles.z);
        head->localRotation =
            engine::RotateTowards(head->localRotation, target, rate * std::fabs(TowardsAngle(data.head, angles.y)));
      }
      yCannon += rate * TowardsAngle(data.cannon, yCannon);
    }
    return;
  }
  if (data.updatePosAndRot) transform().SetPositionAndRotation(data.pos, received);
  if (data.updateHeadAndCannon) {
    if (headControlledByAnimator) headAngle = data.head;
    else if (head) head->SetLocalEulerAngles({0, data.head, 0});
    yCannon = data.cannon;
  }
}

void Tank::LateUpdate(float /*deltaTime*/) {
  if (animator) {
    float speed = 0;
    bool resting = body_ && !body_->isKinematic && (!onGround || Velocity() < STANDING_SPEED);
    if (!resting) speed = engine::Clamp01(Velocity() * HealthPercentage());
    animator->SetFloat("Velocity", speed);
    if (headControlledByAnimator) animator->SetFloat("Direction", headAngle);
    if (cannonControlledByAnimator) animator->SetFloat("Angle", yCannon);
  }
  if (cannon && !cannonControlledByAnimator) cannon->SetLocalEulerAngles(CannonEulerAngles());
}

void Tank::Move(float h, float v) {
  if (gas <= 0) {
    Brake();
    return;
  }
  if (!onGround) return;
  if (v == 0) {
    Brake();
    return;
  }
  if (!wheelAxis.empty()) {
    currentVelocity = velocity * v * HealthPercentage() * 40;
    for (WheelAxis& axis : wheelAxis) {
      for (engine::WheelCollider* wheel : {axis.leftWheel, axis.rightWheel}) {
        if (!wheel) continue;
        if (axis.motor) {
          wheel->motorTorque = currentVelocity;
          wheel->brakeTorque = 0;
        }
        if (axis.steering) wheel->steerAngle = turnSpeed * h * 100;
      }
    }
  } else if (body_) {
    // Without wheels there is no torque: the speed driven at marks the tank as driven.
    currentVelocity = velocity * v * HealthPercentage();
    Vector3 forward = transform().Forward();
    forward.y = 0;
    Vector3 vertical{0, body_->Velocity().y, 0};
    body_->SetVelocity(vertical + forward * currentVelocity);
    if (h != 0) transform().Rotate({0, turnSpeed * h, 0});
  }
  gas -= std::fabs(Velocity()) * 0.025f;
}

void Tank::Brake() {
  currentVelocity = 0;
  for (WheelAxis& axis : wheelAxis) {
    if (!axis.motor) continue;
    for (engine::WheelCollider* wheel : {axis.leftWheel, axis.rightWheel}) {
      if (!wheel) continue;
      wheel->motorTorque = 0;
      wheel->brakeTorque = velocity * 200;
    }
  }
}

void Tank::Turn(float value) {
  if (headControlledByAnimator) {
    headAngle = engine::Clamp(headAngle + headVelocity * value * 0.01f, -1, 1);
    return;
  }
  if (!head) return;
  // About the tank's up axis, through the turret's own position.
  engine::Quaternion turn = engine::Quaternion::AngleAxis(headVelocity * value, transform().Up());
  head->SetRotation(turn * head->Rotation());
}

void Tank::Aim(float value) {
  if (cannonControlledByAnimator) {
    yCannon = engine::Clamp(yCannon + aimVelocity * value * 0.01f, 0, 1);
    return;
  }
  float y = yCannon > 180 ? yCannon - 360 : yCannon;
  yCannon = engine::Clamp(y + aimVelocity * value, minAngle, maxAngle);
}

bool Tank::IsTerrain(const engine::Collision& collision) {
  return dynamic_cast<engine::HeightfieldCollider*>(collision.collider) != nullptr;
}

void Tank::OnCollisionEnter(const engine::Collision& collision) {
  if (!IsTerrain(collision)) return;
  Vector3 sum;
  for (const engine::ContactPoint& contact : collision.contacts) sum += contact.normal;
  if (!collision.contacts.empty()) touchingGroundVector = (sum / static_cast<float>(collision.contacts.size())).Normalized();
  ++touchingGround;
  if (collision.relativeVelocity.Magnitude() > HARD_CONTACT_SPEED && !hitSound.empty()) {
    foundation::MyEngine::PlayAudioAtLocation(hitSound, transform().Position(), 1, 0.1f, 3);
  }
}

void Tank::OnCollisionExit(const engine::Collision& collision) {
  if (IsTerrain(collision)) --touchingGround;
}

void Tank::OnTriggerExit(engine::Collider& other) {
  // On a remote client the server decides which tanks are lost; it says so.
  if (other.gameObject().name != "Bounds" || Dead() || Session().IsRemoteClient()) return;
  Death();
  EndTurn();
}

}  // namespace battlefield
