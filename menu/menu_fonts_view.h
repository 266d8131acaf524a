#pragma once
// The menu's fonts in the window. Body text uses the interface fonts of the current
// language's script; the logo and the language list (every language's name in its own
// script at once) come from a small atlas of their own holding just the glyphs they draw.
#include <string>

struct ImFont;

namespace menu {

class MenuFonts {
 public:
  // Loads (when needed) and selects the interface font for the language's script, at a
  // size `scale` times the base size; takes effect from the next frame.
  static void UseLanguage(const std::string& code, float scale);
  // Inside a frame; rebuilt when the scale changes. Null when no font file could be read.
  static ImFont* Logo(float scale);
  static ImFont* LanguageNames(float scale);
};

}  // namespace menu
