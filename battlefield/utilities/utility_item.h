#pragma once
// A utility's object: the tank that uses the utility creates it at its own position and
// applies it to itself. It acts once and removes itself.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "foundation/enums.h"

namespace engine {
class Settings;
}

namespace battlefield {

class Tank;

class UtilityItem : public engine::Behaviour {
 public:
  using UtilityType = foundation::Enums::UtilityType;

  static constexpr float SOUND_VOLUME = 1;
  static constexpr float SOUND_PITCH_VARIATION = 0.05f;
  static constexpr float SOUND_RADIUS = 3;
  static constexpr const char* MAX_GAS_TEXT = "Max Gas!";

  UtilityType utilityType = UtilityType::RepairKit;
  // Health a repair kit restores; gasoline a can sets.
  int value = 0;
  std::vector<std::shared_ptr<engine::AudioClip>> sfx;

  void Configure(const engine::Settings& settings);

  // Applies the utility to the tank, plays its sound, tells the clients when serving a
  // networked match, and removes the utility's object.
  void Use(Tank& tank);

 private:
  bool used_ = false;
};

}  // namespace battlefield
