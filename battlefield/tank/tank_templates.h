#pragma once
// Tanks, wrecks and tank effects from templates:
//   {"type": "Tank", "model": "T34", "health": 550, ..., "deadTank": "Wrecks/T34"}
//   {"type": "TankWreck", "model": "T34"}
//   {"type": "TankEffect", "effect": "Explosion"}
#include "engine/settings.h"

namespace battlefield {

class Tank;

class TankTemplates {
 public:
  TankTemplates() = delete;

  // Registers the three component types; call once before instantiating tank templates.
  static void Register();
  // Tuning and effects from a "Tank" component's settings. A missing tuning field keeps its
  // default with a warning naming the template.
  static void Configure(Tank& tank, const engine::Settings& settings);
};

}  // namespace battlefield
