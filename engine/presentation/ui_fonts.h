#pragma once
// The interface's fonts, one per script, each in a regular and a heading size. Fonts load
// between frames: Load may be called at any time (from a behaviour's Awake or OnGUI) and
// takes effect from the next frame. A missing or broken font file is logged and the fonts
// loaded before stay in use.
#include <string>

struct ImFont;

namespace engine {

class UiFonts {
 public:
  enum class Script { Latin, Cyrillic, Japanese, Chinese, Korean };

  // Glyphs of the script plus basic Latin; with `glyphs`, only the characters of that text
  // plus basic Latin (what a CJK language's texts use, rather than thousands of glyphs).
  // faceIndex picks the face of a font collection (.ttc), for example the language variant
  // of Noto Sans CJK. Sizes are in points.
  static void Load(Script script, const std::string& fontFilePath, float pixelSize, int faceIndex = 0,
                   std::string glyphs = {});
  // The script whose fonts the interface uses from the next frame; one not loaded keeps
  // the current one. Once it is loaded, the fonts of other scripts but Latin are dropped.
  static void Use(Script script);
  static Script Current();

  // The fonts in use now, for ImGui::PushFont; never null inside a frame.
  static ImFont* Regular();
  static ImFont* Heading();

  // The heading size as a multiple of the regular one.
  static constexpr float HEADING_SCALE = 1.75f;

  // The frame loop's part: rebuilds the atlas when loads are pending. Returns true when it
  // did, so the renderer's font texture must be remade.
  static bool ApplyPending(float dpiScale);
};

}  // namespace engine
