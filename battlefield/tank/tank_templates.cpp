/*
 * Turns template settings into tanks, wrecks and effects on a game object. Register ties three
 * type names to the factory functions, and each factory builds its parts on the object and returns
 * the component that stands for the result. Tanks take one more step, Configure, which lays the
 * template's values over the finished model and tells the animator which parts it may move.
 */
#include "battlefield/tank/tank_templates.h"

#include <string>

#include "battlefield/tank/tank.h"
#include "battlefield/tank/tank_animator.h"
#include "battlefield/tank/tank_effects.h"
#include "battlefield/tank/tank_models.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/rigid_body.h"

namespace battlefield {
namespace {

constexpr const char* DEFAULT_MODEL = "Basic Tank";

// Falls back to the default model with a warning when the name is unknown, so a misspelt template
// still yields a visible tank or wreck.
std::string ModelOf(const engine::Settings& settings) {
  std::string model = settings.Require<std::string>("model", DEFAULT_MODEL);
  if (TankModels::Exists(model)) return model;
  engine::Log::Warning("Template " + settings.TemplateName() + ": no tank model " + model + "; using " + DEFAULT_MODEL);
  return DEFAULT_MODEL;
}

engine::Component* MakeTank(engine::GameObject& object, const engine::Settings& settings) {
  auto& tank = object.AddComponent<Tank>();
  TankModels::Build(ModelOf(settings), tank);
  // Must come after Build: Configure reads the tank's animator, head and cannon pointers, and uses
  // the values already in the tank as its fallbacks.
  TankTemplates::Configure(tank, settings);
  return &tank;
}

engine::Component* MakeWreck(engine::GameObject& object, const engine::Settings& settings) {
  TankModels::BuildWreck(ModelOf(settings), object);
  // The component returned is looked up on the object after the build, not created here.
  return object.GetComponent<engine::RigidBody>();
}

engine::Component* MakeEffect(engine::GameObject& object, const engine::Settings& settings) {
  std::string effect = settings.Require<std::string>("effect", "");
  // Unlike a model, an unknown effect has no substitute: the factory warns and returns null.
  if (!TankEffects::Build(effect, object)) {
    engine::Log::Warning("Template " + settings.TemplateName() + ": no tank effect " + effect);
    return nullptr;
  }
  return object.GetComponent<engine::ParticleSystem>();
}

}  // namespace

void TankTemplates::Register() {
  engine::ComponentRegistry::Register("Tank", MakeTank);
  engine::ComponentRegistry::Register("TankWreck", MakeWreck);
  engine::ComponentRegistry::Register("TankEffect", MakeEffect);
}

// Each field passes its own current value as the fallback, so a setting absent from the template
// leaves the tank as it was. The same holds when it is called again on a tank already in use.
void TankTemplates::Configure(Tank& tank, const engine::Settings& settings) {
  tank.health = settings.Require<int>("health", tank.health);
  tank.gasoline = settings.Require<float>("gasoline", tank.gasoline);
  tank.velocity = settings.Require<float>("velocity", tank.velocity);
  tank.turnSpeed = settings.Require<float>("turnSpeed", tank.turnSpeed);
  tank.headVelocity = settings.Require<float>("headVelocity", tank.headVelocity);
  tank.aimVelocity = settings.Require<float>("aimVelocity", tank.aimVelocity);
  tank.minAngle = settings.Require<float>("minAngle", tank.minAngle);
  tank.maxAngle = settings.Require<float>("maxAngle", tank.maxAngle);
  tank.minHeadAngle = settings.Require<float>("minHeadAngle", tank.minHeadAngle);
  tank.maxHeadAngle = settings.Require<float>("maxHeadAngle", tank.maxHeadAngle);
  tank.raycastDistance = settings.Require<float>("raycastDistance", tank.raycastDistance);
  tank.timeReplaceDeadTank = settings.Require<float>("timeReplaceDeadTank", tank.timeReplaceDeadTank);
  tank.tutorial = settings.Require<bool>("tutorial", tank.tutorial);
  tank.headControlledByAnimator = settings.Require<bool>("headControlledByAnimator", tank.headControlledByAnimator);
  tank.cannonControlledByAnimator =
      settings.Require<bool>("cannonControlledByAnimator", tank.cannonControlledByAnimator);
  // These names are read with Get, not Require like the tuning values above; a template may leave
  // them out and keep what the tank has.
  tank.barrelFire = settings.Get<std::string>("barrelFire", tank.barrelFire);
  tank.tankDeathEffect = settings.Get<std::string>("tankDeathEffect", tank.tankDeathEffect);
  tank.deadTank = settings.Get<std::string>("deadTank", tank.deadTank);
  tank.deadTankEffect = settings.Get<std::string>("deadTankEffect", tank.deadTankEffect);

  // The animation poses only the parts the template hands to it.
  if (TankAnimator* animator = tank.animator) {
    // A null part is how the animator is told to leave it alone. With headControlledByAnimator
    // false and cannonControlledByAnimator true, it receives the cannon but no head.
    animator->head = tank.headControlledByAnimator ? tank.head : nullptr;
    animator->cannon = tank.cannonControlledByAnimator ? tank.cannon : nullptr;
    animator->minHeadAngle = tank.minHeadAngle;
    animator->maxHeadAngle = tank.maxHeadAngle;
    // The tank's minAngle and maxAngle are the cannon's limits. The animator holds copies, so
    // changing a limit on the tank later does not reach it until Configure runs again.
    animator->minCannonAngle = tank.minAngle;
    animator->maxCannonAngle = tank.maxAngle;
  }
}

}  // namespace battlefield
