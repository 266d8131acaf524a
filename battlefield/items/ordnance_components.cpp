/*
 * Connects type names in templates to functions that add a component to the object being built,
 * fill it from the settings and return it. Game components read their own settings, while sounds,
 * models and effects are translated here into engine components. A model or effect name that
 * cannot be built gives a warning and null, and the object stays without that part. The same
 * registration hooks up the clearing of inventories, whose items would otherwise outlive the
 * match.
 */
#include "battlefield/items/ordnance_components.h"

#include "battlefield/air/jet.h"
#include "battlefield/air/parachute.h"
#include "battlefield/items/item.h"
#include "battlefield/items/ordnance_models.h"
#include "battlefield/projectiles/auto_destroy.h"
#include "battlefield/projectiles/ordnance_effects.h"
#include "battlefield/projectiles/projectile.h"
#include "battlefield/projectiles/unparent_part.h"
#include "battlefield/utilities/item_rotator.h"
#include "battlefield/utilities/pickup_item.h"
#include "battlefield/utilities/sound_effects.h"
#include "battlefield/utilities/utility_item.h"
#include "engine/audio_source.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/mesh_renderer.h"
#include "engine/particles.h"
#include "engine/settings.h"
#include "foundation/game_info.h"
#include "foundation/match_exit.h"
#include "foundation/my_engine.h"

namespace battlefield {
namespace {

// Components whose settings are read by their own Configure.
template <class T>
void RegisterConfigured(const char* typeName) {
  // T needs a Configure that takes the settings. The component is added first because Configure
  // works on the live component, starting from its default values.
  engine::ComponentRegistry::Register(typeName, [](engine::GameObject& object, const engine::Settings& settings) {
    T& component = object.AddComponent<T>();
    component.Configure(settings);
    return &component;
  });
}

// A sound from "SFX/" on the object, played when it appears (an explosion's bang).
engine::Component* AddSoundEffect(engine::GameObject& object, const engine::Settings& settings) {
  auto& source = object.AddComponent<engine::AudioSource>();
  source.clip = SoundEffects::Clip(settings.Require<std::string>("clip", ""));
  source.volume = settings.Get<float>("volume", 1.0f);
  source.spatialBlend = 1;
  source.minDistance = settings.Get<float>("minDistance", 5.0f);
  // Sound starts by itself only if the template allows it, which it does when silent on the
  // matter, and the game is presenting. Otherwise the source is still added and returned, so the
  // template builds the same components either way.
  source.playOnAwake = settings.Get<bool>("playOnAwake", true) && !!foundation::MyEngine::Presenting();
  return &source;
}

engine::Component* AddModel(engine::GameObject& object, const engine::Settings& settings) {
  std::string model = settings.Require<std::string>("model", "Shell");
  engine::Color color = settings.Get<engine::Color>("color", {0.5f, 0.5f, 0.5f, 1});
  // Attach gives null for an unknown name and adds nothing in that case, so the warning is the one
  // trace of a misspelt model.
  if (engine::MeshRenderer* renderer = OrdnanceModels::Attach(model, color, object)) return renderer;
  engine::Log::Warning("Template " + settings.TemplateName() + ": no model " + model);
  return nullptr;
}

engine::Component* AddEffect(engine::GameObject& object, const engine::Settings& settings) {
  std::string effect = settings.Require<std::string>("effect", "");
  // Build works on the object itself and its result serves just as a yes or no, so the particle
  // system is looked up on the object afterwards.
  if (OrdnanceEffects::Build(effect, settings.Get<float>("radius", 4.0f), object))
    return object.GetComponent<engine::ParticleSystem>();
  engine::Log::Warning("Template " + settings.TemplateName() + ": no effect " + effect);
  return nullptr;
}

// AddItem keeps items across scene changes, so a scene change alone does not remove them.
void DestroyInventories() {
  for (const auto& player : foundation::GameInfo::players) {
    if (!player) continue;
    // Empty handles are skipped, and the list is cleared only after the loop, so it is not changed
    // while being walked and no entry is left pointing to a destroyed item.
    for (const engine::Handle<Item>& entry : player->Inventory())
      if (Item* item = entry.Get()) engine::Object::Destroy(&item->gameObject());
    player->Inventory().clear();
  }
}

}  // namespace

void RegisterOrdnanceComponents() {
  RegisterConfigured<Item>("Item");
  RegisterConfigured<Projectile>("Projectile");
  RegisterConfigured<Jet>("Jet");
  RegisterConfigured<Parachute>("Parachute");
  RegisterConfigured<UtilityItem>("UtilityItem");
  RegisterConfigured<PickupItem>("PickupItem");
  RegisterConfigured<ItemRotator>("ItemRotator");
  RegisterConfigured<AutoDestroy>("AutoDestroy");
  RegisterConfigured<UnparentPart>("UnparentPart");
  // These names have no component class of their own: the functions add an AudioSource, a
  // MeshRenderer or a ParticleSystem, so later lookups must ask for those types.
  engine::ComponentRegistry::Register("SoundEffect", AddSoundEffect);
  engine::ComponentRegistry::Register("OrdnanceModel", AddModel);
  engine::ComponentRegistry::Register("OrdnanceEffect", AddEffect);
  foundation::MatchExit::AddHandler("Inventory items", DestroyInventories);
}

}  // namespace battlefield
