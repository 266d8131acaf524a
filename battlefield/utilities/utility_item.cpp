/*
 * Carries out a utility once its object exists. Configure must run first, since it supplies the
 * type, amount and sounds that Use works from. Use applies the effect to the tank, plays the
 * sounds, sends the clients a packet when this side is the server, and finally destroys the
 * object.
 */
#include "battlefield/utilities/utility_item.h"

#include <array>

#include "battlefield/items/enum_setting.h"
#include "battlefield/tank/tank.h"
#include "battlefield/utilities/sound_effects.h"
#include "engine/game_object.h"
#include "engine/settings.h"
#include "foundation/my_engine.h"
#include "net/packet_builder.h"
#include "net/serializer.h"

namespace battlefield {
namespace {

constexpr std::array<std::string_view, 4> UTILITY_TYPE_NAMES = {"RepairKit", "Gasoline", "Teleport", "ForceField"};

}  // namespace

void UtilityItem::Configure(const engine::Settings& settings) {
  utilityType = EnumSetting(settings, "utilityType", utilityType, UTILITY_TYPE_NAMES, true);
  value = settings.Get<int>("value", value);
  // Names without a recipe are dropped by Clips, so the list can be shorter than the setting or
  // empty; Use checks for that before it plays or names a sound.
  sfx = SoundEffects::Clips(settings.Get<std::vector<std::string>>("sfx", {}));
}

void UtilityItem::Use(Tank& tank) {
  // One use per object, even if asked twice before it goes.
  if (used_) return;
  // Set before any effect, because the object is only destroyed at the end of Use.
  used_ = true;
  engine::Vector3 position = transform().Position();
  std::string message;
  engine::Color color{0, 0, 0, 1};
  switch (utilityType) {
    case UtilityType::RepairKit:
      tank.Heal(value);
      message = std::to_string(value);
      color = {0, 1, 0.25f, 1};
      break;
    case UtilityType::Gasoline:
      // The value is passed as the level to set, not as an amount to add, unlike the repair kit's
      // healing.
      tank.SetGasoline(static_cast<float>(value));
      message = MAX_GAS_TEXT;
      color = {0.9f, 0.5f, 0, 1};
      foundation::MyEngine::PopupDamage(message, position, color);
      break;
    case UtilityType::Teleport:
    case UtilityType::ForceField:
      break;
  }
  if (!sfx.empty())
    foundation::MyEngine::PlayAudioAtLocation(sfx, position, SOUND_VOLUME, SOUND_PITCH_VARIATION, SOUND_RADIUS);
  if (tank.Session().IsServer()) {
    // Clients get the name of the first clip, not its samples. The name is the one the clip was
    // requested by, so SoundEffects::Clip can find it again; it is empty when there is no sound.
    tank.Session().SendToClients(net::PacketBuilder::UtilityUse(net::UtilityData(sfx.empty() ? "" : sfx.front()->name, value,
                                                   net::Serializer::SerializedVector3(position),
                                                   net::Serializer::SerializedColor(color), message)));
  }
  engine::Object::Destroy(&gameObject());
}

}  // namespace battlefield
