#pragma once
// What the results and shop screens share on top of the menus' look: the layout frame, the
// dusk backdrop, the title band, cards, colour chips, the trophy and crown drawn with shapes,
// and the finger-sized button at the bottom right. Windowed game only.
#include <string>

#include <imgui.h>

#include "engine/math.h"

namespace match {

class ScreenLook {
 public:
  // Layouts are drawn in points of a 1280 x 720 screen, scaled to fit the real one and
  // centred across its width; the backdrop always fills it.
  struct Frame {
    float scale = 1;
    ImVec2 origin;
    ImVec2 display;
    ImDrawList* draw = nullptr;

    float S(float points) const { return points * scale; }
    ImVec2 At(float x, float y) const { return {origin.x + x * scale, origin.y + y * scale}; }
  };

  static constexpr float FOOTER_Y = 616;
  static constexpr float FOOTER_HEIGHT = 80;
  static constexpr float FOOTER_WIDTH = 330;
  static constexpr float RIGHT_EDGE = 1240;

  ScreenLook() = delete;

  // Picks the fonts for the language and screen, paints the backdrop and opens a window over
  // the whole screen to lay the screen out in; every Begin needs its End.
  static Frame Begin(const char* id);
  static void End();

  // Text with a soft shadow; align 0 left, 0.5 centred, 1 right of `at`. Returns its size.
  static ImVec2 Text(const Frame& frame, const std::string& text, float size, ImVec2 at, ImU32 color,
                     float align = 0, bool heading = false);
  static ImVec2 Measure(const std::string& text, float size, bool heading = false);
  // Shortens `text` with an ellipsis to fit `width` pixels.
  static std::string Fit(const std::string& text, float size, float width, bool heading = false);

  // The screen's title centred at the top, with a smaller line under it.
  static void Title(const Frame& frame, const std::string& title, const std::string& subtitle);
  static void Card(const Frame& frame, ImVec2 min, ImVec2 max, ImU32 border = 0);
  // A player's colour as a round chip with a white rim, so every colour reads on the panels.
  static void Chip(const Frame& frame, ImVec2 centre, float radius, engine::Color color);
  // A gold cup `height` pixels tall; an unlit one is grey, for a round nobody won.
  static void Trophy(const Frame& frame, ImVec2 centre, float height, bool lit = true);
  static void Crown(const Frame& frame, ImVec2 centre, float width);
  // Light turning slowly behind a trophy.
  static void Rays(const Frame& frame, ImVec2 centre, float radius);
  // Paper falling over the whole screen, for the match's end.
  static void Confetti(const Frame& frame);

  // The screen's way on, bottom right.
  static bool FooterButton(const Frame& frame, const std::string& label, bool enabled = true);
};

}  // namespace match
