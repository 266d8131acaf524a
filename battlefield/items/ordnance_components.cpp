#include "battlefield/items/ordnance_components.h"

#include "battlefield/air/jet.h"
#include "battlefield/air/parachute.h"
#include "battlefield/items/item.h"
#include "battlefield/projectiles/auto_destroy.h"
#include "battlefield/projectiles/projectile.h"
#include "battlefield/projectiles/unparent_part.h"
#include "battlefield/utilities/item_rotator.h"
#include "battlefield/utilities/pickup_item.h"
#include "battlefield/utilities/sound_effects.h"
#include "battlefield/utilities/utility_item.h"
#include "engine/audio_source.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/settings.h"
#include "foundation/game_info.h"
#include "foundation/match_exit.h"
#include "foundation/server_mode.h"

namespace battlefield {
namespace {

// Components whose settings are read by their own Configure.
template <class T>
void RegisterConfigured(const char* typeName) {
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
  source.playOnAwake = settings.Get<bool>("playOnAwake", true) && !foundation::ServerMode::IsDedicated();
  return &source;
}

void DestroyInventories() {
  for (const auto& player : foundation::GameInfo::players) {
    if (!player) continue;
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
  engine::ComponentRegistry::Register("SoundEffect", AddSoundEffect);
  foundation::MatchExit::AddHandler("Inventory items", DestroyInventories);
}

}  // namespace battlefield
