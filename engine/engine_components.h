#pragma once
// Registers the engine's own component types ("RigidBody", "BoxCollider", ...) with the
// component registry, so templates can name them. Internal to the engine.

namespace engine {

void RegisterEngineComponents();

}  // namespace engine
