#pragma once
// A battlefield with three tanks under the real camera, HUD, name labels and touch
// controls, held in one moment of a round, for judging the display at any screen size
// (`zarkol --hud-preview=turn`), or with the message window open. A scripted stand-in plays the match sequencer's part.
#include <optional>
#include <string_view>

namespace battlefield {

class HudPreview {
 public:
  enum class Stage { Begin, Turn, Winner, Stalemate, Message };

  // "begin", "turn", "winner", "stalemate" or "message"; none for anything else.
  static std::optional<Stage> ParseStage(std::string_view name);
  // Builds the scene and installs the views it needs.
  static void Build(Stage stage);
};

}  // namespace battlefield
