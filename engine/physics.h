#pragma once
// The physics world: gravity, queries, collision layers, and what a contact reports.
// The world steps at Time::fixedDeltaTime, after the behaviours' FixedUpdate.
#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace engine {

class Collider;
class GameObject;
class RigidBody;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  // The body the collider belongs to, if any.
  RigidBody* rigidBody = nullptr;
};

struct ContactPoint {
  Vector3 point;
  // Points away from the other object, towards the one being told.
  Vector3 normal;
  float separation = 0;
};

// What OnCollisionEnter / OnCollisionExit tell a behaviour about the other object.
struct Collision {
  GameObject* gameObject = nullptr;
  Collider* collider = nullptr;
  RigidBody* rigidBody = nullptr;
  // Empty on exit.
  std::vector<ContactPoint> contacts;
  // Velocity of the other object relative to this one, at the first contact.
  Vector3 relativeVelocity;
};

class Physics {
 public:
  static constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;

  static Vector3 Gravity();
  static void SetGravity(Vector3 gravity);

  // Triggers are skipped unless asked for.
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                      std::uint32_t layerMask = ALL_LAYERS, bool hitTriggers = false);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = 1e6f,
                      std::uint32_t layerMask = ALL_LAYERS);
  // Nearest first.
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = 1e6f,
                                            std::uint32_t layerMask = ALL_LAYERS, bool hitTriggers = false);
  // Every collider touching the sphere, each once.
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                              std::uint32_t layerMask = ALL_LAYERS,
                                              bool hitTriggers = false);

  // Layers 0..31; all collide with all at first.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // Brings the world up to date with moved transforms and changed settings; queries and
  // steps do this themselves.
  static void SyncTransforms();
  // One step of `seconds` with its contact callbacks; the frame loop calls it.
  static void Simulate(float seconds);
  // Removes everything and restores the defaults (engine start and shut-down).
  static void Reset();
};

}  // namespace engine
