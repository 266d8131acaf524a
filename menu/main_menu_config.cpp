/*
 * Moves the options panel's values between its sliders and the shared game settings. Open fills
 * the sliders from the settings, each change goes straight back into them, and ExitConfig stores
 * the result. The mixer holds the two volume sliders, which are filled here as well. The label
 * functions build their text from the current translation.
 */
#include "menu/main_menu_config.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/graphics_quality.h"
#include "foundation/game_info.h"
#include "foundation/utility.h"
#include "menu/translate.h"

namespace menu {
namespace {

// Indexed by the quality level, lowest first, so it needs an entry for each level from 0 to
// MAX_QUALITY.
constexpr std::array<std::string_view, 5> QUALITY_NAMES{"Phrases.VeryLow", "Phrases.Low", "Phrases.Medium",
                                                        "Phrases.High", "Phrases.VeryHigh"};

}  // namespace

void MainMenuConfig::Open() {
  const auto& config = foundation::GameInfo::GetGameConfig();
  // Clamping touches the slider alone; an out-of-range setting stays as it is until the slider is
  // changed.
  sensitivitySlider = std::clamp(config.sensitivity, MIN_SENSITIVITY, MAX_SENSITIVITY);
  gfxQualitySlider = std::clamp(config.gfxQuality, 0, MAX_QUALITY);
  if (mixer) {
    mixer->musicSlider = std::clamp(config.musicVolume, 0, 100);
    mixer->sfxSlider = std::clamp(config.sfxVolume, 0, 100);
  }
}

void MainMenuConfig::ChangeSensitivity(float value) {
  sensitivitySlider = std::clamp(value, MIN_SENSITIVITY, MAX_SENSITIVITY);
  foundation::GameInfo::GetGameConfig().sensitivity = sensitivitySlider;
}

void MainMenuConfig::ChangeGFXQuality(int value) {
  gfxQualitySlider = std::clamp(value, 0, MAX_QUALITY);
  foundation::GameInfo::GetGameConfig().gfxQuality = gfxQualitySlider;
  engine::GraphicsQuality::Set(gfxQualitySlider);
}

std::string MainMenuConfig::GFXQualityLabel() const {
  Translate* translate = Translate::Instance();
  if (!translate) return {};
  return translate->GetProperty("Menu.GFXQuality") + ": " +
         translate->GetProperty(QUALITY_NAMES[std::clamp(gfxQualitySlider, 0, MAX_QUALITY)]);
}

void MainMenuConfig::ExitConfig() { foundation::GameInfo::GetGameConfig().StoreConfig(); }

std::string SliderLabel(std::string_view titleKey, float value, bool wholeNumbers, bool textBefore,
                        std::string_view suffix) {
  Translate* translate = Translate::Instance();
  std::string title = translate ? translate->GetProperty(titleKey) : std::string();
  // Rounded to the nearest whole number, not cut off: 49.6 reads "50". With no Translate the title
  // is empty and the number still shows.
  std::string number = wholeNumbers ? std::to_string(static_cast<int>(std::lround(value)))
                                    : foundation::Utility::RoundNumber(value);
  return textBefore ? title + " " + number + std::string(suffix) : number + std::string(suffix) + " " + title;
}

}  // namespace menu
