#pragma once
// Removes an effect or debris object when something happens to it: the airstrike's first
// bomb lands, or it touches something (a collision and a trigger entry both count).
#include "engine/behaviour.h"

namespace engine {
class Settings;
}

namespace battlefield {

class Jet;

class AutoDestroy : public engine::Behaviour {
 public:
  bool destroyUponAirstrike = false;
  bool destroyUponHit = false;
  bool destroyUponEnter = false;

  void Configure(const engine::Settings& settings);

  void Update(float deltaTime) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Touched();

  engine::Handle<Jet> jet_;
  bool sawJet_ = false;
};

}  // namespace battlefield
