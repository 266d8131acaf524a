#pragma once
// The credits screen: who made the game and the libraries, fonts and tools it is built
// with, as an endless list of lines rising through a masked area. Its view draws the
// lines; Escape (Android's back key) or the view's Back button returns to the main menu.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "foundation/enums.h"

namespace menu {

class InvisibleMainMenu;

class Credits : public engine::Behaviour {
 public:
  struct Credit {
    foundation::Enums::AssetType assetType = foundation::Enums::AssetType::Misc;
    std::string author;
    std::string description;
    // For a library or font, its licence; may be empty.
    std::string source;
  };

  // Between consecutive lines, in points of the design screen.
  static constexpr float LINE_SPACING = 30;
  // The rise per 1/60 s.
  static constexpr float RISE_PER_FRAME = 0.2f;

  engine::Handle<InvisibleMainMenu> menu;
  // The visible area's height: lines are at heights 0 (its top) down to -maskHeight.
  float maskHeight = 440;
  // Where the template line starts: a line below the top, so the title opens in full view.
  float templateHeight = -LINE_SPACING;

  // Every acknowledgement in display order, in the current language.
  std::vector<Credit> credits;
  // The height of each line, the template's first, then one per credit.
  std::vector<float> lineHeights;

  // The screen opens: the list in the current language, the template at its start.
  void Open();
  // Headers show their description; other lines "description by author - source".
  static std::string LineText(const Credit& credit, const std::string& by);
  std::string LineText(const Credit& credit) const { return LineText(credit, by_); }

  void Update(float deltaTime) override;

 private:
  std::string by_ = "by";
};

}  // namespace menu
