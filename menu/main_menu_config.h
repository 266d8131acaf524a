#pragma once
// The options panel: camera sensitivity, graphics quality and the two volumes. The values
// live in the settings while the panel is open and are stored when it closes.
#include <string>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "foundation/game_config.h"
#include "menu/mixer.h"

namespace menu {

class MainMenuConfig : public engine::Behaviour {
 public:
  static constexpr float MIN_SENSITIVITY = foundation::GameConfig::MIN_SENSITIVITY;
  static constexpr float MAX_SENSITIVITY = foundation::GameConfig::MAX_SENSITIVITY;
  static constexpr int MAX_QUALITY = foundation::GameConfig::MAX_GFX_QUALITY;

  engine::Handle<Mixer> mixer;
  float sensitivitySlider = 1;
  int gfxQualitySlider = MAX_QUALITY;

  // The panel opens: the sliders take the saved settings.
  void Open();
  void ChangeSensitivity(float value);
  // Applied to the renderer from the next frame on.
  void ChangeGFXQuality(int value);
  // "Graphics quality: High".
  std::string GFXQualityLabel() const;
  // The panel closes: the settings are stored.
  void ExitConfig();
};

// A slider's label: the translated title and the value (whole numbers without decimals,
// others to one decimal), title first when `textBefore`.
std::string SliderLabel(std::string_view titleKey, float value, bool wholeNumbers, bool textBefore,
                        std::string_view suffix);

}  // namespace menu
