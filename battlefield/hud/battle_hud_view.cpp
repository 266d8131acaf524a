/*
 * Draws each active HudDisplay with ImGui on every OnGUI call. Draw picks one scale for the whole
 * layout and pairs it with the draw list in a Painter; the functions above it place their panels
 * with that and hand back the area they took, if any. The tank panel goes before the wind text,
 * which is placed under it. At the end the gathered areas are flipped to y up and stored in
 * panelAreas for the name labels, so a new panel must join the list or labels may cover it.
 */
#include "battlefield/hud/battle_hud_view.h"

#include <imgui.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "battlefield/controls/input_ui.h"
#include "battlefield/hud/hud_display.h"
#include "battlefield/hud/screen_placement.h"
#include "battlefield/tank/tank.h"
#include "engine/collider.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/presentation/ui_fonts.h"
#include "engine/presentation/ui_style.h"
#include "foundation/translator.h"

namespace battlefield {
namespace {

using engine::UiStyle;

// The layout is drawn for a 1280 x 720 screen and scaled to the one in use.
constexpr float DESIGN_WIDTH = 1280;
constexpr float DESIGN_HEIGHT = 720;
constexpr float MARGIN = 20;
constexpr float PANEL_WIDTH = 410;
constexpr float PADDING = 16;
constexpr float BAR_HEIGHT = 32;
constexpr float BAR_GAP = 9;
constexpr float TEXT_SIZE = 22;
constexpr float SMALL_SIZE = 19;
constexpr float NAME_SIZE = 32;
constexpr float TIMER_SIZE = 46;
constexpr float TITLE_SIZE = 66;
// Text never shrinks below this many points with the layout: small phones keep it readable.
constexpr float MIN_TEXT = 13;
// Between the winner's name and the winning tank's hull, room for a raised barrel.
constexpr float WINNER_GAP = 24;

const ImVec4 HEALTH = UiStyle::GOOD;
const ImVec4 ARMOR = UiStyle::SKY;
const ImVec4 POWER = UiStyle::ACCENT;
const ImVec4 FUEL = UiStyle::WARNING;

// Alpha is left alone, so a darkened shade is as opaque as its source.
ImVec4 Darker(const ImVec4& c, float f) { return {c.x * f, c.y * f, c.z * f, c.w}; }

// A screen box in ImGui's frame, y down.
struct Area {
  ImVec2 min, max;
};

struct Painter {
  ImDrawList* draw;
  float scale;

  float S(float points) const { return points * scale; }
  // At a scale of 0.5 a size of 19 would come to 9.5 pixels, so 13 is used. Text can therefore
  // outgrow the scaled layout, and boxes around it should be sized from Pixels or Measure instead
  // of S.
  float Pixels(float textSize) const { return std::max(S(textSize), MIN_TEXT); }

  // Gives the size on one line, since FLT_MAX rules out wrapping. It has to be asked for the same
  // font and size that Text will draw with, or the box will not fit.
  ImVec2 Measure(const std::string& text, float size, ImFont* font = nullptr) const {
    if (!font) font = engine::UiFonts::Regular();
    return font->CalcTextSizeA(Pixels(size), FLT_MAX, 0, text.c_str());
  }
  // align: 0 left, 0.5 centre, 1 right of `at`; a soft shadow keeps it legible on any ground.
  ImVec2 Text(const std::string& text, float size, ImVec2 at, ImU32 color, float align = 0, ImFont* font = nullptr) const {
    if (text.empty()) return {0, 0};
    if (!font) font = engine::UiFonts::Regular();
    float pixels = Pixels(size);
    ImVec2 extent = font->CalcTextSizeA(pixels, FLT_MAX, 0, text.c_str());
    // Only the horizontal position follows the alignment; at.y is the top of the text. A text 100
    // wide with align 0.5 starts 50 to the left of at.x.
    ImVec2 corner{at.x - extent.x * align, at.y};
    float d = std::max(1.0f, pixels / 16);
    draw->AddText(font, pixels, {corner.x + d, corner.y + d}, IM_COL32(0, 0, 0, 170), text.c_str());
    draw->AddText(font, pixels, corner, color, text.c_str());
    return extent;
  }
  void Panel(ImVec2 min, ImVec2 max, float alpha = 0.78f) const {
    draw->AddRectFilled(min, max, UiStyle::Rgba(UiStyle::PANEL, alpha), S(16));
  }
  // A bar with its caption on the left and figures on the right, inside it.
  void Bar(ImVec2 at, float width, const HudBar& bar, const ImVec4& color, const std::string& caption,
           const std::string& figures, const HudBar* overlay = nullptr, const ImVec4* overlayColor = nullptr) const {
    ImVec2 end{at.x + width, at.y + S(BAR_HEIGHT)};
    float rounding = S(9);
    draw->AddRectFilled(at, end, UiStyle::Rgba(Darker(color, 0.28f), 0.95f), rounding);
    auto fill = [&](float fraction, const ImVec4& c) {
      fraction = std::clamp(fraction, 0.0f, 1.0f);
      if (fraction <= 0) return;
      // A sliver is widened to twice the corner radius so that it stays visible: at scale 1, 2% of
      // a bar 378 wide would be under 8 pixels and is drawn as 18. An empty bar has already
      // returned above.
      ImVec2 fillEnd{at.x + std::max(width * fraction, rounding * 2), end.y};
      // The corners run clockwise from the top left, so the fill is full colour along the top and
      // darker along the bottom.
      draw->AddRectFilledMultiColor(at, fillEnd, UiStyle::Rgba(c), UiStyle::Rgba(c), UiStyle::Rgba(Darker(c, 0.72f)), UiStyle::Rgba(Darker(c, 0.72f)));
      draw->AddRect(at, fillEnd, UiStyle::Rgba(c), rounding, 0, S(1));
    };
    // The multi-colour fill has square corners: clip it to the rounded bar.
    draw->PushClipRect(at, end, true);
    fill(bar.fill, color);
    // The overlay is painted second from the same left edge and hides what lies beneath: at 0.4
    // over a full bar, the bar's own colour shows only in the remaining 60%.
    if (overlay && overlayColor && overlay->fill > 0) fill(overlay->fill, *overlayColor);
    draw->PopClipRect();
    draw->AddRect(at, end, IM_COL32(255, 255, 255, 40), rounding, 0, S(1.5f));
    // Centres the text on its real pixel height, which may be held at the minimum while the bar
    // shrinks.
    float textY = at.y + (S(BAR_HEIGHT) - Pixels(SMALL_SIZE)) / 2 - S(1);
    Text(caption, SMALL_SIZE, {at.x + S(10), textY}, UiStyle::Rgba(UiStyle::TEXT));
    Text(figures, SMALL_SIZE, {end.x - S(10), textY}, UiStyle::Rgba(UiStyle::TEXT), 1);
  }
};

std::string Caption(const char* key) { return foundation::Translator::Text(key); }

Area DrawTankPanel(const Painter& p, const HudDisplay& d) {
  float pad = p.S(PADDING), gap = p.S(22);
  // Two columns of figures under the bars; the panel widens for long translations.
  auto widest = [&](const HudText& a, const HudText& b) {
    return std::max(p.Measure(a.text, SMALL_SIZE).x, p.Measure(b.text, SMALL_SIZE).x);
  };
  // Each column is as wide as the longer of its two texts, one from each row.
  float left = widest(d.angle, d.speed), right = widest(d.direction, d.abilityToMove);
  float width = std::max(p.S(PANEL_WIDTH), left + gap + right + 2 * pad);
  ImVec2 origin{p.S(MARGIN), p.S(MARGIN)};
  float row = p.Pixels(SMALL_SIZE) + p.S(7);
  // This sum has to match the steps y takes below, so a row added there needs its height here too.
  // At scale 1 it is 32 + 42 + 123 + 52 = 249.
  float height = pad * 2 + p.S(NAME_SIZE + 10) + 3 * p.S(BAR_HEIGHT + BAR_GAP) + 2 * row;
  Area panel{origin, {origin.x + width, origin.y + height}};
  p.Panel(panel.min, panel.max);
  float x = origin.x + pad, y = origin.y + pad, inner = width - 2 * pad;

  // The owner's colour as a chip: names stay white so every colour reads on the panel.
  float chip = p.S(12);
  ImVec2 chipAt{x + chip, y + p.S(NAME_SIZE) / 2 + p.S(2)};
  engine::Color own = d.playerLabel.color;
  // The label's own alpha is replaced by 1 to keep the chip solid.
  p.draw->AddCircleFilled(chipAt, chip, UiStyle::Rgba(engine::Color{own.r, own.g, own.b, 1}), 24);
  p.draw->AddCircle(chipAt, chip, IM_COL32(255, 255, 255, 200), 24, p.S(2));
  p.Text(d.playerLabel.text, NAME_SIZE, {x + chip * 2 + p.S(10), y}, UiStyle::Rgba(UiStyle::TEXT), 0, engine::UiFonts::Heading());
  y += p.S(NAME_SIZE + 10);

  // Armour, while there is some, covers the health bar: it takes the hits first.
  bool armored = !d.armorLabel.text.empty();
  // Armour text decides which figures are shown and drops the health caption, while the overlay
  // itself appears only if the armour bar's fill is above zero.
  p.Bar({x, y}, inner, d.healthBar, HEALTH, armored ? std::string() : Caption("Phrases.Health"),
        armored ? d.armorLabel.text : d.healthLabel.text, &d.armorBar, &ARMOR);
  y += p.S(BAR_HEIGHT + BAR_GAP);
  p.Bar({x, y}, inner, d.strengthBar, POWER, Caption("Phrases.Power"), d.strengthLabel.text);
  y += p.S(BAR_HEIGHT + BAR_GAP);
  p.Bar({x, y}, inner, d.gasBar, FUEL, Caption("Phrases.Fuel"), d.gasLabel.text);
  y += p.S(BAR_HEIGHT + BAR_GAP) + p.S(2);

  // The second column starts halfway across unless the first one is too long. With 378 inside, a
  // left text of 150 ends with its gap at 172, so 189 is used; one of 200 pushes the column to
  // 222.
  float column = x + std::max(left + gap, inner * 0.5f);
  ImU32 dim = UiStyle::Rgba(UiStyle::TEXT_DIM);
  p.Text(d.angle.text, SMALL_SIZE, {x, y}, dim);
  p.Text(d.direction.text, SMALL_SIZE, {column, y}, dim);
  y += row;
  p.Text(d.speed.text, SMALL_SIZE, {x, y}, dim);
  p.Text(d.abilityToMove.text, SMALL_SIZE, {column, y}, UiStyle::Rgba(d.abilityToMove.color));
  return panel;
}

std::optional<Area> DrawTimer(const Painter& p, const HudDisplay& d, float screenWidth) {
  // Returning nothing also leaves this space free for name labels.
  if (!d.timer.Active() || d.timer.text.empty()) return std::nullopt;
  float width = p.S(150), height = p.S(TIMER_SIZE + 22);
  ImVec2 min{screenWidth / 2 - width / 2, p.S(MARGIN)};
  Area panel{min, {min.x + width, min.y + height}};
  p.Panel(panel.min, panel.max);
  p.draw->AddRectFilled({min.x + p.S(22), min.y + height - p.S(6)}, {min.x + width - p.S(22), min.y + height - p.S(2)},
                        UiStyle::Rgba(d.timer.color), p.S(2));
  p.Text(d.timer.text, TIMER_SIZE, {screenWidth / 2, min.y + p.S(6)}, UiStyle::Rgba(d.timer.color), 0.5f, engine::UiFonts::Heading());
  return panel;
}

// Under the tank panel, over the 3D wind indicator and clear of the pad below it; under the
// timer while there is no panel.
std::optional<Area> DrawWind(const Painter& p, const HudDisplay& d, float screenWidth, const std::optional<Area>& panel) {
  if (!d.windText.Active() || d.windText.text.empty()) return std::nullopt;
  ImVec2 extent = p.Measure(d.windText.text, SMALL_SIZE);
  float padX = p.S(10), padY = p.S(4);
  // Without a tank panel the pill starts 98 units down: the timer's panel runs from 20 to 88,
  // which leaves a gap of 10.
  ImVec2 min = panel ? ImVec2{panel->min.x, panel->max.y + p.S(10)}
                     : ImVec2{screenWidth / 2 - extent.x / 2 - padX, p.S(MARGIN + TIMER_SIZE + 32)};
  Area pill{min, {min.x + extent.x + 2 * padX, min.y + extent.y + 2 * padY}};
  p.Panel(pill.min, pill.max, 0.6f);
  p.Text(d.windText.text, SMALL_SIZE, {min.x + padX, min.y + padY}, UiStyle::Rgba(UiStyle::TEXT));
  return pill;
}

// DrawWinner uses this to reserve room before DrawPill draws, so both must get their size here.
// The 18 and 10 are the same insets DrawPill gives its text.
ImVec2 PillSize(const Painter& p, const std::string& text, float size) {
  ImVec2 extent = p.Measure(text, size);
  return {extent.x + 2 * p.S(18), extent.y + 2 * p.S(10)};
}

Area DrawPill(const Painter& p, const std::string& text, float size, ImVec2 anchor, float align, ImU32 color) {
  ImVec2 extent = PillSize(p, text, size);
  // The anchor is the top edge, and align says which part of the width sits on it: 1 lets the
  // count of tanks alive grow leftwards from the screen's right margin.
  ImVec2 min{anchor.x - extent.x * align, anchor.y};
  Area pill{min, {min.x + extent.x, min.y + extent.y}};
  p.Panel(pill.min, pill.max);
  p.Text(text, size, {min.x + p.S(18), min.y + p.S(10)}, color);
  return pill;
}

std::optional<Area> DrawWeapon(const Painter& p, const HudDisplay& d, ImVec2 screen) {
  if (d.weapon.text.empty()) return std::nullopt;
  float size = TEXT_SIZE + 4;
  ImVec2 extent = p.Measure(d.weapon.text, size);
  float padX = p.S(22), padY = p.S(12), accent = p.S(6);
  float width = extent.x + 2 * padX + accent, height = extent.y + 2 * padY;
  // The box is measured first and placed upwards from the bottom, so larger text grows away from
  // the screen edge.
  ImVec2 min{screen.x / 2 - width / 2, screen.y - p.S(MARGIN) - height};
  Area pill{min, {min.x + width, min.y + height}};
  p.Panel(pill.min, pill.max);
  p.draw->AddRectFilled({min.x + p.S(10), min.y + padY}, {min.x + p.S(10) + accent, min.y + height - padY},
                        UiStyle::Rgba(UiStyle::ACCENT), accent / 2);
  p.Text(d.weapon.text, size, {min.x + padX + accent, min.y + padY}, UiStyle::Rgba(UiStyle::TEXT));
  return pill;
}

ImVec2 TitleSize(const Painter& p, const std::string& text, float size) {
  ImVec2 extent = p.Measure(text, size, engine::UiFonts::Heading());
  // Of the 24 units of extra height, 10 lie above the text and the accent line ends 8 below it,
  // leaving 6 under the line. Changing those offsets in DrawTitle means changing this sum.
  return {extent.x + 2 * p.S(28), extent.y + p.S(24)};
}

// A heading whose panel's top edge is at y.
Area DrawTitle(const Painter& p, const std::string& text, float y, float screenWidth, ImU32 color, float size) {
  ImFont* font = engine::UiFonts::Heading();
  ImVec2 extent = p.Measure(text, size, font);
  ImVec2 box = TitleSize(p, text, size);
  Area panel{{screenWidth / 2 - box.x / 2, y}, {screenWidth / 2 + box.x / 2, y + box.y}};
  p.Panel(panel.min, panel.max, 0.55f);
  float textY = y + p.S(10);
  p.Text(text, size, {screenWidth / 2, textY}, color, 0.5f, font);
  // The line reaches 0.3 of the text width to either side of the centre, so it underlines the
  // middle 60%.
  p.draw->AddRectFilled({screenWidth / 2 - extent.x * 0.3f, textY + extent.y + p.S(4)},
                        {screenWidth / 2 + extent.x * 0.3f, textY + extent.y + p.S(8)}, UiStyle::Rgba(UiStyle::ACCENT), p.S(2));
  return panel;
}

// The winner text with the survivor's name under it, moved off the survivor when they
// would cover it.
void DrawWinner(const Painter& p, const HudDisplay& d, ImVec2 screen, std::vector<Area>& areas) {
  // Both boxes are measured before anything is drawn, because the title and the name have to move
  // together as one block.
  bool named = d.winnerName.Active() && !d.winnerName.text.empty();
  float top = screen.y * 0.3f - p.S(10);
  ImVec2 title = TitleSize(p, d.winner.text, TITLE_SIZE);
  float nameTop = top + title.y + p.S(14);
  ImVec2 name = named ? PillSize(p, d.winnerName.text, NAME_SIZE) : ImVec2{0, 0};
  float bottom = named ? nameTop + name.y : top + title.y;
  const Tank* survivor = d.winnerTank.Get();
  engine::Camera* camera = engine::Camera::Main();
  // With the tank gone, no collider or no main camera there is nothing to avoid, and the block
  // keeps its default place.
  if (survivor && survivor->Collider() && camera) {
    if (auto seen = ScreenPlacement::Project(camera->Projection(), survivor->Collider()->GetBounds())) {
      float width = std::max(title.x, name.x);
      // Projected rectangles have y up, so the block's lower edge becomes its y: on a screen 720
      // high, a block from 206 to 360 gets y 360 and height 154.
      engine::Rect block{screen.x / 2 - width / 2, screen.y - bottom, width, bottom - top};
      float moved = ScreenPlacement::ClearOf(block, *seen, screen.y, p.S(WINNER_GAP)).y - block.y;
      // A positive move is upwards in that frame and so is subtracted here: 50 up takes the top
      // from 206 to 156.
      top -= moved;
      nameTop -= moved;
    }
  }
  areas.push_back(DrawTitle(p, d.winner.text, top, screen.x, UiStyle::Rgba(UiStyle::ACCENT), TITLE_SIZE));
  if (named) {
    engine::Color c = d.winnerName.color;
    areas.push_back(DrawPill(p, d.winnerName.text, NAME_SIZE, {screen.x / 2, nameTop}, 0.5f, UiStyle::Rgba(engine::Color{c.r, c.g, c.b, 1})));
  }
}

// What the mode button switches between, named beside it.
std::optional<Area> DrawModeCaption(const Painter& p, const HudDisplay& d, float screenHeight) {
  const engine::GameObject* button = d.mobileControlMode.object.Get();
  const InputUI* input = button ? button->GetComponent<InputUI>() : nullptr;
  // The caption is placed from the button's rectangle, so it goes when the button is missing, has
  // no InputUI, or is switched off itself or through a parent.
  if (!input || !button->ActiveInHierarchy()) return std::nullopt;
  using Mode = foundation::Enums::MobileControlMode;
  const char* key = d.mobileModeIcon == Mode::Move ? "Phrases.MoveMode"
                    : d.mobileModeIcon == Mode::Aim ? "Phrases.AimMode"
                                                    : "Phrases.CameraMode";
  std::string text = foundation::Translator::Text(key);
  ImVec2 extent = p.Measure(text, SMALL_SIZE);
  float padX = p.S(14), padY = p.S(8);
  // Input's rectangles have y up from the bottom.
  float centerY = screenHeight - (input->rect.y + input->rect.height / 2);
  // The caption ends 10 units left of the button and is centred on its height: with y 40 and
  // height 80 on a screen 720 high, the centre is at 640 in ImGui's frame.
  ImVec2 max{input->rect.x - p.S(10), centerY + extent.y / 2 + padY};
  ImVec2 min{max.x - extent.x - 2 * padX, centerY - extent.y / 2 - padY};
  p.Panel(min, max, 0.7f);
  p.Text(text, SMALL_SIZE, {min.x + padX, min.y + padY}, UiStyle::Rgba(UiStyle::ACCENT_HOVER));
  return Area{min, max};
}

}  // namespace

void BattleHudView::Install() {
  // A second call finds the existing view and stops, as two views would draw every panel twice.
  if (engine::GameObject::FindObjectOfType<BattleHudView>(true)) return;
  engine::GameObject* view = engine::GameObject::Create("Battle HUD View");
  view->AddComponent<BattleHudView>();
  engine::GameObject::DontDestroyOnLoad(view);
}

void BattleHudView::OnGUI() {
  for (HudDisplay* display : HudDisplay::All())
    if (display->IsActiveAndEnabled()) Draw(*display);
}

void BattleHudView::Draw(HudDisplay& d) {
  ImVec2 screen = ImGui::GetIO().DisplaySize;
  // The tighter of the two ratios wins, so the layout fits both ways: 1920 x 1080 gives 1.5 and
  // 1280 x 600 gives 0.83. Below 0.5 it stops shrinking. The background list puts the HUD behind
  // any ImGui window.
  Painter p{ImGui::GetBackgroundDrawList(), std::max(0.5f, std::min(screen.x / DESIGN_WIDTH, screen.y / DESIGN_HEIGHT))};
  std::vector<Area> areas;
  auto add = [&areas](const std::optional<Area>& area) {
    if (area) areas.push_back(*area);
  };
  std::optional<Area> panel;
  // The weapon and the mode caption follow the tank panel's switch. While it is off, panel stays
  // empty, which sends the wind text under the timer.
  if (d.hudPanel.Active()) {
    panel = DrawTankPanel(p, d);
    add(panel);
    add(DrawWeapon(p, d, screen));
    add(DrawModeCaption(p, d, screen.y));
  }
  add(DrawTimer(p, d, screen.x));
  add(DrawWind(p, d, screen.x, panel));
  if (d.playersAlive.Active() && !d.playersAlive.text.empty())
    areas.push_back(DrawPill(p, d.playersAlive.text, TEXT_SIZE, {screen.x - p.S(MARGIN), p.S(MARGIN)}, 1, UiStyle::Rgba(UiStyle::TEXT)));
  if (!d.mapName.text.empty())
    areas.push_back(DrawTitle(p, d.mapName.text, screen.y * 0.3f - p.S(10), screen.x, UiStyle::Rgba(UiStyle::TEXT), TITLE_SIZE));
  if (d.winner.Active() && !d.winner.text.empty()) DrawWinner(p, d, screen, areas);

  // Labels count up from the bottom of the screen.
  d.panelAreas.clear();
  // The list is rebuilt on each draw, so a panel that has gone gives its space back. The lower
  // edge becomes y: an area from 20 to 88 on a screen 720 high is stored with y 632 and height 68.
  for (const Area& area : areas)
    d.panelAreas.push_back({area.min.x, screen.y - area.max.y, area.max.x - area.min.x, area.max.y - area.min.y});
}

}  // namespace battlefield
