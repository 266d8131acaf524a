/*
 * Paints the shared look of full-screen scenes with Dear ImGui: a dusk landscape behind
 * everything, then titles, cards, trophies and other ornaments on top. Begin measures the display,
 * paints the landscape and opens a transparent window over the whole screen; the Frame it returns
 * carries the scale, origin and draw list that the other drawing calls need, and End closes the
 * window. The landscape and the confetti go to ImGui's background list, the rest to the window, so
 * panels cover them whatever the call order. Nothing is remembered between frames: moving parts
 * are computed from ImGui's clock.
 */
#include "match/screen_look_view.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/presentation/ui_fonts.h"
#include "engine/presentation/ui_style.h"
#include "menu/menu_fonts_view.h"
#include "menu/menu_look_view.h"
#include "menu/translate.h"

namespace match {
namespace {

using engine::UiStyle;
using menu::MenuLook;

constexpr float PI = 3.14159265f;
// In layout units: Title scales these with frame.S, whereas Text, Fit and Measure expect a size
// already in pixels.
constexpr float TITLE_SIZE = 46;
constexpr float SUBTITLE_SIZE = 22;
// Text never shrinks below this many pixels with the layout: small phones keep it readable.
constexpr float MIN_TEXT = 13;

const engine::Color GOLD{1.0f, 0.78f, 0.24f};
const engine::Color GOLD_DARK{0.72f, 0.47f, 0.08f};
const engine::Color GOLD_LIGHT{1.0f, 0.93f, 0.62f};
const engine::Color SILVER{0.62f, 0.65f, 0.7f};
const engine::Color SILVER_DARK{0.38f, 0.4f, 0.45f};

ImFont* FontFor(bool heading) { return heading ? engine::UiFonts::Heading() : engine::UiFonts::Regular(); }

float Pixels(float size) { return std::max(size, MIN_TEXT); }

// The height of a hill line at `x` (0 to 1 across the screen), as a share of the height.
float Hill(float x, float base, float phase) {
  // Screen y grows downwards, so subtracting raises the line. The three waves add up to at most
  // 0.095, which keeps a base of 0.86 between 0.765 and 0.955 of the height.
  return base - 0.05f * std::sin(x * 5.3f + phase) - 0.03f * std::sin(x * 11.7f + phase * 2) -
         0.015f * std::sin(x * 23.0f + phase * 3);
}

void HillLayer(ImDrawList* draw, ImVec2 display, float base, float phase, ImU32 color) {
  constexpr int STEPS = 72;
  for (int i = 0; i < STEPS; ++i) {
    float a = static_cast<float>(i) / STEPS, b = static_cast<float>(i + 1) / STEPS;
    // Each strip runs from the hill line to the bottom edge and is one pixel too wide on the
    // right, so no seam shows between neighbours. The overlap stays invisible only while the
    // colour is opaque.
    draw->AddQuadFilled({a * display.x, Hill(a, base, phase) * display.y},
                        {b * display.x + 1, Hill(b, base, phase) * display.y}, {b * display.x + 1, display.y},
                        {a * display.x, display.y}, color);
  }
}

// A tank's outline standing on the near hills, turret towards `facing` (+1 right, -1 left).
void TankSilhouette(ImDrawList* draw, ImVec2 display, float x, float size, float facing, ImU32 color) {
  // The base and phase must equal those of the nearest HillLayer in Backdrop, or the tank floats
  // above the hill or sinks into it. The hull reaches a little below this height to cover the
  // slope under it.
  float ground = Hill(x, 0.86f, 1.3f) * display.y;
  float cx = x * display.x;
  draw->AddRectFilled({cx - size, ground - size * 0.55f}, {cx + size, ground + size * 0.1f}, color, size * 0.25f);
  draw->AddCircleFilled({cx, ground - size * 0.55f}, size * 0.45f, color, 20);
  ImVec2 muzzle{cx + facing * size * 1.5f, ground - size * 1.05f};
  draw->AddLine({cx, ground - size * 0.7f}, muzzle, color, size * 0.18f);
}

void Backdrop(const ScreenLook::Frame& frame) {
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  ImVec2 d = frame.display;
  ImU32 top = UiStyle::Rgba(0.04f, 0.06f, 0.13f, 1), middle = UiStyle::Rgba(0.2f, 0.16f, 0.3f, 1);
  ImU32 horizon = UiStyle::Rgba(0.78f, 0.42f, 0.22f, 1);
  // The two gradients share the middle colour at 45% of the height and the flat band repeats the
  // horizon colour at 80%, so the joins don't show. The band is needed because the farthest hills
  // can dip to 0.835, below the end of the gradient.
  draw->AddRectFilledMultiColor({0, 0}, {d.x, d.y * 0.45f}, top, top, middle, middle);
  draw->AddRectFilledMultiColor({0, d.y * 0.45f}, {d.x, d.y * 0.8f}, middle, middle, horizon, horizon);
  draw->AddRectFilled({0, d.y * 0.8f}, d, horizon);

  // A low sun with its glow, right of centre, where the panels cover it least.
  ImVec2 sun{d.x * 0.74f, d.y * 0.7f};
  float radius = frame.S(54);
  // Five faint discs, from 3.25 down to 1.45 times the radius, lie over each other, so the glow
  // grows stronger towards the sun.
  for (int ring = 5; ring >= 1; --ring)
    draw->AddCircleFilled(sun, radius * (1 + ring * 0.45f), UiStyle::Rgba(1, 0.6f, 0.3f, 0.05f), 48);
  draw->AddCircleFilled(sun, radius, UiStyle::Rgba(1, 0.82f, 0.52f, 1), 48);

  // Painted from far to near, each layer lower and darker than the last; the tanks take the
  // nearest layer's colour and merge with it.
  HillLayer(draw, d, 0.74f, 0.4f, UiStyle::Rgba(0.24f, 0.16f, 0.24f, 1));
  HillLayer(draw, d, 0.8f, 2.1f, UiStyle::Rgba(0.13f, 0.1f, 0.16f, 1));
  ImU32 near = UiStyle::Rgba(0.05f, 0.05f, 0.08f, 1);
  HillLayer(draw, d, 0.86f, 1.3f, near);
  TankSilhouette(draw, d, 0.16f, frame.S(16), 1, near);
  TankSilhouette(draw, d, 0.86f, frame.S(14), -1, near);
  // Shade over the picture so the panels' text stays the brightest thing on screen.
  draw->AddRectFilled({0, 0}, d, UiStyle::Rgba(0.01f, 0.02f, 0.05f, 0.3f));
}

}  // namespace

ScreenLook::Frame ScreenLook::Begin(const char* id) {
  Frame frame;
  frame.scale = MenuLook::Scale();
  frame.display = ImGui::GetIO().DisplaySize;
  // Centres the scaled layout: 1600 pixels of layout on a 2000 pixel display start at x 200. A
  // layout larger than the display starts at 0 rather than off screen.
  frame.origin = {std::max(0.0f, (frame.display.x - MenuLook::DESIGN_WIDTH * frame.scale) / 2),
                  std::max(0.0f, (frame.display.y - MenuLook::DESIGN_HEIGHT * frame.scale) / 2)};
  // Done before any font is fetched for this frame's text. Without a Translate instance the fonts
  // stay as they are.
  if (menu::Translate* translate = menu::Translate::Instance())
    menu::MenuFonts::UseLanguage(translate->Language(), frame.scale);
  Backdrop(frame);
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(frame.display);
  // ImGui reads the padding when the window opens, so it is pushed before ImGui::Begin and stays
  // pushed until End.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  // With no background the landscape shows through, and a click on this screen-sized window does
  // not raise it over other windows.
  ImGui::Begin(id, nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
  ImGui::PushFont(engine::UiFonts::Regular());
  // This list belongs to the window just opened and holds for the current ImGui frame only, so a
  // Frame must not be kept for the next one.
  frame.draw = ImGui::GetWindowDrawList();
  return frame;
}

// Must follow every Begin. It undoes the pushes in reverse: the font inside the window it was
// pushed in, the padding after the window is closed.
void ScreenLook::End() {
  ImGui::PopFont();
  ImGui::End();
  ImGui::PopStyleVar();
}

// Applies the same minimum size as Text, so the result matches what is drawn even where small text
// has been enlarged. No wrapping takes place.
ImVec2 ScreenLook::Measure(const std::string& text, float size, bool heading) {
  return FontFor(heading)->CalcTextSizeA(Pixels(size), FLT_MAX, 0, text.c_str());
}

// Shortens from the end, one character at a time, and measures again with the dots added until the
// result fits. Text that already fits comes back unchanged.
std::string ScreenLook::Fit(const std::string& text, float size, float width, bool heading) {
  if (Measure(text, size, heading).x <= width) return text;
  std::string cut = text;
  while (!cut.empty()) {
    // Drop one whole UTF-8 character: continuation bytes up to and with their lead byte.
    unsigned char last = 0;
    // For a text ending in "é", bytes C3 A9, the first pass removes A9 and goes on because it is a
    // continuation byte; the second removes C3 and stops. Cutting between them would leave invalid
    // UTF-8.
    do {
      last = static_cast<unsigned char>(cut.back());
      cut.pop_back();
    } while (!cut.empty() && (last & 0xC0) == 0x80);
    std::string shown = cut + "...";
    if (Measure(shown, size, heading).x <= width) return shown;
  }
  // Reached when not even the dots fit, so the result can be wider than asked.
  return "...";
}

// The point is the top of the text, and align says which part of its width sits there: 0 the left
// edge, 0.5 the middle, 1 the right edge. Text 100 pixels wide at x 400 with 0.5 starts at 350.
// The returned extent leaves out the shadow and is zero for empty text.
ImVec2 ScreenLook::Text(const Frame& frame, const std::string& text, float size, ImVec2 at, ImU32 color, float align,
                        bool heading) {
  if (text.empty()) return {0, 0};
  ImFont* font = FontFor(heading);
  float pixels = Pixels(size);
  ImVec2 extent = font->CalcTextSizeA(pixels, FLT_MAX, 0, text.c_str());
  ImVec2 corner{at.x - extent.x * align, at.y};
  // The shadow's offset grows with the text, 2 pixels at size 36, and never drops below one.
  float shadow = std::max(1.0f, pixels / 18);
  frame.draw->AddText(font, pixels, {corner.x + shadow, corner.y + shadow}, IM_COL32(0, 0, 0, 150), text.c_str());
  frame.draw->AddText(font, pixels, corner, color, text.c_str());
  return extent;
}

void ScreenLook::Title(const Frame& frame, const std::string& title, const std::string& subtitle) {
  float centre = frame.origin.x + frame.S(MenuLook::DESIGN_WIDTH / 2);
  ImVec2 size = Text(frame, title, frame.S(TITLE_SIZE), {centre, frame.At(0, 18).y}, UiStyle::Rgba({1, 1, 1}), 0.5f, true);
  // The accent rule under the title, as on the title screen.
  float ruleY = frame.At(0, 18).y + size.y + frame.S(4);
  // The rule is as wide as the title but at least 120 units, so a very short title still gets a
  // visible one. Its height on screen follows the measured title, which may have been enlarged to
  // the minimum size.
  float half = std::max(size.x / 2, frame.S(60));
  frame.draw->AddRectFilled({centre - half, ruleY}, {centre + half, ruleY + frame.S(4)}, UiStyle::Rgba(UiStyle::ACCENT),
                            frame.S(2));
  Text(frame, subtitle, frame.S(SUBTITLE_SIZE), {centre, ruleY + frame.S(10)}, UiStyle::Rgba(UiStyle::TEXT_DIM), 0.5f);
}

void ScreenLook::Card(const Frame& frame, ImVec2 min, ImVec2 max, ImU32 border) {
  float rounding = frame.S(18);
  // The shadow is shifted down, by 4 units at the top and 6 at the bottom, so it shows beneath the
  // card drawn over it.
  frame.draw->AddRectFilled({min.x, min.y + frame.S(4)}, {max.x, max.y + frame.S(6)}, UiStyle::Rgba(0, 0, 0, 0.3f),
                            rounding);
  frame.draw->AddRectFilled(min, max, UiStyle::Rgba(0.06f, 0.08f, 0.13f, 0.95f), rounding);
  // A border of 0 selects the faint white outline.
  frame.draw->AddRect(min, max, border ? border : UiStyle::Rgba(1, 1, 1, 0.1f), rounding, 0, frame.S(1.5f));
}

void ScreenLook::Chip(const Frame& frame, ImVec2 centre, float radius, engine::Color color) {
  frame.draw->AddCircleFilled(centre, radius, UiStyle::Rgba(color), 24);
  frame.draw->AddCircle(centre, radius, IM_COL32(255, 255, 255, 210), 24, std::max(1.0f, radius * 0.18f));
}

// The centre and height fix everything: parts are placed as shares of h and w, so the cup scales
// as a whole. Later parts cover earlier ones, which makes the drawing order matter.
void ScreenLook::Trophy(const Frame& frame, ImVec2 c, float height, bool lit) {
  ImDrawList* draw = frame.draw;
  float h = height, w = height * 0.62f;
  ImU32 body = UiStyle::Rgba(lit ? GOLD : SILVER), dark = UiStyle::Rgba(lit ? GOLD_DARK : SILVER_DARK);
  ImU32 light = UiStyle::Rgba(lit ? GOLD_LIGHT : engine::Color{0.85f, 0.87f, 0.9f}, 0.85f);
  float top = c.y - h * 0.5f, bowlBottom = c.y + h * 0.08f;

  // Handles first, so the bowl covers their ends.
  float thick = h * 0.06f;
  draw->AddBezierCubic({c.x - w * 0.42f, top + h * 0.08f}, {c.x - w * 0.85f, top + h * 0.05f},
                       {c.x - w * 0.8f, top + h * 0.38f}, {c.x - w * 0.25f, top + h * 0.46f}, dark, thick);
  draw->AddBezierCubic({c.x + w * 0.42f, top + h * 0.08f}, {c.x + w * 0.85f, top + h * 0.05f},
                       {c.x + w * 0.8f, top + h * 0.38f}, {c.x + w * 0.25f, top + h * 0.46f}, dark, thick);

  // The bowl: a half ellipse, wide at the rim.
  constexpr int SEGMENTS = 24;
  ImVec2 bowl[SEGMENTS + 1];
  for (int i = 0; i <= SEGMENTS; ++i) {
    // Runs from the right end of the rim through the bottom to the left end, as a positive sine
    // points down on screen. The outline is convex, which the fill call requires.
    float angle = PI * i / SEGMENTS;
    bowl[i] = {c.x + std::cos(angle) * w * 0.5f, top + std::sin(angle) * (bowlBottom - top)};
  }
  draw->AddConvexPolyFilled(bowl, SEGMENTS + 1, body);
  draw->AddRectFilled({c.x - w * 0.52f, top - h * 0.03f}, {c.x + w * 0.52f, top + h * 0.04f}, dark, h * 0.02f);
  // A shine down the bowl's left side.
  draw->AddBezierQuadratic({c.x - w * 0.3f, top + h * 0.1f}, {c.x - w * 0.3f, top + h * 0.4f},
                           {c.x - w * 0.08f, bowlBottom - h * 0.06f}, light, h * 0.035f);

  // Stem and the two-step base.
  draw->AddRectFilled({c.x - w * 0.07f, bowlBottom - h * 0.02f}, {c.x + w * 0.07f, c.y + h * 0.3f}, dark);
  draw->AddRectFilled({c.x - w * 0.28f, c.y + h * 0.28f}, {c.x + w * 0.28f, c.y + h * 0.37f}, body, h * 0.02f);
  draw->AddRectFilled({c.x - w * 0.4f, c.y + h * 0.37f}, {c.x + w * 0.4f, c.y + h * 0.5f}, dark, h * 0.03f);

  // A star on the bowl.
  ImVec2 star{c.x + w * 0.05f, top + h * 0.24f};
  float outer = h * 0.1f, inner = outer * 0.45f;
  ImVec2 points[10];
  for (int i = 0; i < 10; ++i) {
    // Starts straight up and advances 36 degrees a point, alternating outer tips and inner
    // notches.
    float angle = -PI / 2 + i * PI / 5;
    float r = i % 2 ? inner : outer;
    points[i] = {star.x + std::cos(angle) * r, star.y + std::sin(angle) * r};
  }
  // A five-pointed star is not convex: fill it as triangles around its centre.
  for (int i = 0; i < 10; ++i) draw->AddTriangleFilled(star, points[i], points[(i + 1) % 10], light);
}

void ScreenLook::Crown(const Frame& frame, ImVec2 c, float width) {
  ImDrawList* draw = frame.draw;
  float w = width, h = width * 0.7f;
  ImU32 body = UiStyle::Rgba(GOLD), dark = UiStyle::Rgba(GOLD_DARK);
  float base = c.y + h * 0.5f, band = c.y + h * 0.18f, tips = c.y - h * 0.5f;
  draw->AddRectFilled({c.x - w / 2, band}, {c.x + w / 2, base}, body, h * 0.06f);
  const float spikes[] = {-0.5f, 0.0f, 0.5f};
  for (float x : spikes) {
    // The middle spike reaches full height; the outer two stand 0.42 of the width to each side and
    // end a little lower. Their feet overlap the band by a pixel to hide the join.
    ImVec2 tip{c.x + x * w * 0.84f, x == 0 ? tips : tips + h * 0.12f};
    draw->AddTriangleFilled({tip.x - w * 0.2f, band + 1}, tip, {tip.x + w * 0.2f, band + 1}, body);
    draw->AddCircleFilled(tip, w * 0.07f, body, 12);
  }
  draw->AddLine({c.x - w / 2, band + (base - band) * 0.5f}, {c.x + w / 2, band + (base - band) * 0.5f}, dark,
                std::max(1.0f, h * 0.08f));
}

void ScreenLook::Rays(const Frame& frame, ImVec2 c, float radius) {
  constexpr int RAYS = 12;
  float turn = static_cast<float>(ImGui::GetTime()) * 0.25f;
  for (int i = 0; i < RAYS; ++i) {
    // Rays stand 30 degrees apart and reach 6.75 degrees to each side of their axis, leaving gaps
    // wider than the rays. At a quarter radian a second, a full turn takes about 25 seconds.
    float a = turn + i * 2 * PI / RAYS, spread = PI / RAYS * 0.45f;
    frame.draw->AddTriangleFilled(c, {c.x + std::cos(a - spread) * radius, c.y + std::sin(a - spread) * radius},
                                  {c.x + std::cos(a + spread) * radius, c.y + std::sin(a + spread) * radius},
                                  UiStyle::Rgba(GOLD_LIGHT, 0.12f));
  }
  frame.draw->AddCircleFilled(c, radius * 0.55f, UiStyle::Rgba(GOLD, 0.1f), 40);
}

// Call it after Begin: both paint on the background list, and the landscape would cover confetti
// drawn earlier.
void ScreenLook::Confetti(const Frame& frame) {
  constexpr int PIECES = 90;
  const ImVec4 colors[] = {UiStyle::ACCENT, UiStyle::SKY, UiStyle::GOOD, UiStyle::WARNING, {0.9f, 0.4f, 0.8f, 1}};
  float time = static_cast<float>(ImGui::GetTime());
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  ImVec2 d = frame.display;
  for (int i = 0; i < PIECES; ++i) {
    // Fixed per piece, so each keeps its own lane, speed and spin.
    float lane = std::fmod(i * 0.6180339f, 1.0f), speed = 0.08f + std::fmod(i * 0.3819f, 1.0f) * 0.1f;
    // Runs from -0.05 to 1.05 of the height, so a piece jumps back to the top while outside the
    // screen. The slowest, at speed 0.08, needs 13.75 seconds for a fall; the lane term staggers
    // the starts.
    float fall = std::fmod(time * speed + lane * 7.3f, 1.1f) - 0.05f;
    ImVec2 at{lane * d.x + std::sin(time * 1.3f + i) * frame.S(18), fall * d.y};
    float spin = time * (1.5f + (i % 5) * 0.4f) + i, size = frame.S(5 + (i % 3) * 2);
    // Half the length and half the width of a turning rectangle, both flattened vertically so that
    // the piece seems to tumble as it spins.
    ImVec2 along{std::cos(spin) * size, std::sin(spin) * size * 0.5f};
    ImVec2 across{-std::sin(spin) * size * 0.45f, std::cos(spin) * size * 0.3f};
    draw->AddQuadFilled({at.x - along.x - across.x, at.y - along.y - across.y},
                        {at.x + along.x - across.x, at.y + along.y - across.y},
                        {at.x + along.x + across.x, at.y + along.y + across.y},
                        {at.x - along.x + across.x, at.y - along.y + across.y},
                        UiStyle::Rgba(colors[i % 5], 0.9f));
  }
}

bool ScreenLook::FooterButton(const Frame& frame, const std::string& label, bool enabled) {
  // Places the button by its right edge. This moves ImGui's cursor in the current window, so the
  // call belongs between Begin and End.
  ImGui::SetCursorScreenPos(frame.At(RIGHT_EDGE - FOOTER_WIDTH, FOOTER_Y));
  return MenuLook::Button(label, {frame.S(FOOTER_WIDTH), frame.S(FOOTER_HEIGHT)}, true, enabled);
}

}  // namespace match
