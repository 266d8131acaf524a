#pragma once
// Makes the item, projectile, jet, parachute, utility, crate and effect components known to
// templates by their type names, and has the players' item objects removed when a match is
// left. Call once at start-up (again after the engine restarts); repeating is harmless.
namespace battlefield {

void RegisterOrdnanceComponents();

}  // namespace battlefield
