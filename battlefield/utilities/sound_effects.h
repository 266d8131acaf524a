#pragma once
// The battlefield's sound effects, synthesized from recipes under "SFX/" (an explosion is
// filtered noise over a falling thump; a pickup is a rising chime). Clips are made once and
// shared. A name that comes from the network goes through Resources, so it stays inside
// the assets folder.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio.h"

namespace battlefield {

class SoundEffects {
 public:
  static constexpr std::string_view FOLDER = "SFX/";
  static constexpr int SAMPLE_RATE = 22050;

  // The clip of "SFX/<name>"; null (logged) when there is no such recipe.
  static std::shared_ptr<engine::AudioClip> Clip(std::string_view name);
  // The clips of the names that exist.
  static std::vector<std::shared_ptr<engine::AudioClip>> Clips(const std::vector<std::string>& names);
  // Makes every recipe's clip now, while the battlefield loads, rather than in the middle of
  // a frame at the first explosion (a few milliseconds each).
  static void Prepare();
  static void ClearCache();
};

}  // namespace battlefield
