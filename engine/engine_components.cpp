/*
 * Registers the factories that build physics components from template settings: bodies, colliders
 * and wheels. Each one adds the component to the object, then reads its settings with the
 * component's current value as the fallback, so a key left out generally keeps the class default.
 * The component registry calls this on its first use, and the registrations go back into that same
 * registry.
 */
#include "engine/engine_components.h"

#include <algorithm>

#include "engine/collider.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/rigid_body.h"
#include "engine/wheel_collider.h"

namespace engine {
namespace {

// Reads what the box, sphere and capsule have in common; their factories add the dimensions
// themselves. A template giving only friction 0.2 keeps a solid shape with bounciness 0. The wheel
// factory does not use it.
void ReadCollider(Collider& collider, const Settings& settings) {
  collider.isTrigger = settings.Get("isTrigger", collider.isTrigger);
  collider.friction = settings.Get("friction", collider.friction);
  collider.bounciness = settings.Get("bounciness", collider.bounciness);
  collider.center = settings.Get("center", collider.center);
}

// Freeze flags by name: ["FreezeRotationX", "FreezePositionY", ...].
std::uint32_t ReadConstraints(const Settings& settings) {
  // Names must match exactly, including case. The table holds combined flags beside the single
  // axes, so a template can freeze a whole group with one name.
  static const std::pair<const char*, std::uint32_t> NAMES[] = {
      {"FreezePositionX", RigidBody::FreezePositionX}, {"FreezePositionY", RigidBody::FreezePositionY},
      {"FreezePositionZ", RigidBody::FreezePositionZ}, {"FreezeRotationX", RigidBody::FreezeRotationX},
      {"FreezeRotationY", RigidBody::FreezeRotationY}, {"FreezeRotationZ", RigidBody::FreezeRotationZ},
      {"FreezePosition", RigidBody::FreezePosition},   {"FreezeRotation", RigidBody::FreezeRotation},
      {"FreezeAll", RigidBody::FreezeAll}};
  // Flags are joined by OR, so order and duplicates do not matter, and an empty or absent list
  // gives no constraints.
  std::uint32_t constraints = RigidBody::None;
  for (const std::string& name : settings.Get("constraints", std::vector<std::string>{})) {
    bool known = false;
    for (const auto& [flagName, flag] : NAMES)
      if (name == flagName) {
        constraints |= flag;
        known = true;
      }
    // Only the unknown name is dropped; the others in the list still apply.
    if (!known) Log::Warning("Template " + settings.TemplateName() + ": unknown constraint " + name + " ignored");
  }
  return constraints;
}

}  // namespace

// These names are what templates write. After renaming one here, templates with the old name get a
// logged error and no component.
void RegisterEngineComponents() {
  ComponentRegistry::Register("RigidBody", [](GameObject& object, const Settings& settings) -> Component* {
    // The object owns the component, and the pointer returned below is only a way to reach it.
    // Settings are written after the component is added, so whatever runs while it is being added
    // sees the class defaults.
    auto& body = object.AddComponent<RigidBody>();
    body.mass = settings.Get("mass", body.mass);
    body.drag = settings.Get("drag", body.drag);
    body.angularDrag = settings.Get("angularDrag", body.angularDrag);
    body.useGravity = settings.Get("useGravity", body.useGravity);
    body.isKinematic = settings.Get("isKinematic", body.isKinematic);
    body.centerOfMass = settings.Get("centerOfMass", body.centerOfMass);
    // Unlike the settings above, this does not fall back to the body's own value: a missing list
    // sets None.
    body.constraints = ReadConstraints(settings);
    return &body;
  });
  ComponentRegistry::Register("BoxCollider", [](GameObject& object, const Settings& settings) -> Component* {
    auto& box = object.AddComponent<BoxCollider>();
    ReadCollider(box, settings);
    box.size = settings.Get("size", box.size);
    return &box;
  });
  ComponentRegistry::Register("SphereCollider", [](GameObject& object, const Settings& settings) -> Component* {
    auto& sphere = object.AddComponent<SphereCollider>();
    ReadCollider(sphere, settings);
    sphere.radius = settings.Get("radius", sphere.radius);
    return &sphere;
  });
  ComponentRegistry::Register("CapsuleCollider", [](GameObject& object, const Settings& settings) -> Component* {
    auto& capsule = object.AddComponent<CapsuleCollider>();
    ReadCollider(capsule, settings);
    capsule.radius = settings.Get("radius", capsule.radius);
    capsule.height = settings.Get("height", capsule.height);
    // Held to the three axes, so 5 becomes 2 (z) and -1 becomes 0 (x).
    capsule.direction = std::clamp(settings.Get("direction", capsule.direction), 0, 2);
    return &capsule;
  });
  ComponentRegistry::Register("WheelCollider", [](GameObject& object, const Settings& settings) -> Component* {
    auto& wheel = object.AddComponent<WheelCollider>();
    wheel.radius = settings.Get("radius", wheel.radius);
    wheel.suspensionDistance = settings.Get("suspensionDistance", wheel.suspensionDistance);
    wheel.suspensionStiffness = settings.Get("suspensionStiffness", wheel.suspensionStiffness);
    wheel.dampingCompression = settings.Get("dampingCompression", wheel.dampingCompression);
    wheel.dampingRelaxation = settings.Get("dampingRelaxation", wheel.dampingRelaxation);
    wheel.maxSuspensionForce = settings.Get("maxSuspensionForce", wheel.maxSuspensionForce);
    wheel.frictionSlip = settings.Get("frictionSlip", wheel.frictionSlip);
    wheel.rollInfluence = settings.Get("rollInfluence", wheel.rollInfluence);
    return &wheel;
  });
}

}  // namespace engine
