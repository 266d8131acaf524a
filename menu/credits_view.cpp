/*
 * Draws one frame of the credits dialog: a heading, a clipped area as tall as the mask, and a Back
 * button below it. Nothing is kept between frames; positions come from the line heights in
 * Credits, which count upwards from the area's top while screen y counts downwards. Pressing Back
 * runs the click callback and is reported to the caller, which has to do the closing.
 */
#include "menu/credits_view.h"

#include <algorithm>

#include <imgui.h>

#include "engine/presentation/ui_style.h"
#include "menu/credits.h"
#include "menu/menu_look_view.h"

namespace menu {
namespace {

using engine::UiStyle;

constexpr float WIDTH = 900;
constexpr float BACK_WIDTH = 300;
// Lines fade in and out over this much of the mask's top and bottom.
constexpr float FADE = 60;
constexpr float HEADER_SIZE = 1.2f;

}  // namespace

bool CreditsView::Draw(const Credits& credits, float scale, const std::function<void()>& click) {
  MenuLook::BeginDialog("##Credits", WIDTH, scale);
  MenuLook::Heading(MenuLook::Text("Menu.Credits"));
  ImGui::Dummy({0, 6 * scale});

  const ImVec2 top = ImGui::GetCursorScreenPos();
  const float width = ImGui::GetContentRegionAvail().x, height = credits.maskHeight * scale;
  // Claims the area in the layout: draw-list text does not move the cursor, so without this the
  // Back button would sit on top of the lines.
  ImGui::Dummy({width, height});
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->PushClipRect(top, {top.x + width, top.y + height}, true);
  ImFont* font = ImGui::GetFont();
  // The template (line 0) shows nothing.
  for (std::size_t i = 0; i < credits.credits.size() && i + 1 < credits.lineHeights.size(); ++i) {
    const Credits::Credit& credit = credits.credits[i];
    // Credit i pairs with height i + 1. At scale 1 a height of -30 lands 30 pixels below the top.
    const float y = top.y - credits.lineHeights[i + 1] * scale;
    if (y < top.y - Credits::LINE_SPACING * scale || y > top.y + height) continue;
    const bool header = credit.assetType == foundation::Enums::AssetType::Header;
    const std::string text = credits.LineText(credit);
    const float regular = ImGui::GetFontSize();
    float size = regular * (header ? HEADER_SIZE : 1.0f);
    // A long line is drawn smaller rather than cut.
    const float natural = font->CalcTextSizeA(size, FLT_MAX, 0, text.c_str()).x;
    if (natural > width) size *= width / natural;
    const float textWidth = std::min(natural, width);
    // The nearer edge decides. At scale 1 and a height of 440, a y 30 below the top gives 30 / 60
    // = 0.5, and the middle gives 220 / 60, clamped to 1.
    const float fromEdge = std::min(y - top.y, top.y + height - y) / (FADE * scale);
    const float alpha = std::clamp(fromEdge, 0.0f, 1.0f);
    // Centred on the line's place, whatever its size.
    draw->AddText(font, size, {top.x + (width - textWidth) / 2, y + (regular - size) / 2},
                  UiStyle::Rgba(header ? UiStyle::ACCENT : UiStyle::TEXT, alpha), text.c_str());
  }
  draw->PopClipRect();

  ImGui::Dummy({0, 10 * scale});
  ImGui::SetCursorPosX((ImGui::GetWindowWidth() - BACK_WIDTH * scale) / 2);
  const bool back = MenuLook::Button(MenuLook::Text("Menu.Back") + "##credits-back",
                                     {BACK_WIDTH * scale, MenuLook::BUTTON_HEIGHT * scale}, true);
  if (back && click) click();
  MenuLook::EndDialog();
  return back;
}

}  // namespace menu
