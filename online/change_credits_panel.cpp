/*
 * Draws the rewards card each frame from the state that ChangeCreditsUI animates, without changing
 * that state. OnGUI sets up the fonts and DrawCard places the window, then shows one of three
 * contents: a waiting line, a refusal, or the balance and level. Timing, fading and counting all
 * live in ChangeCreditsUI, so the functions here only turn its numbers into positions and colours.
 */
#include "online/change_credits_panel.h"

#include <algorithm>
#include <string>

#include <imgui.h>

#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/presentation/ui_fonts.h"
#include "engine/presentation/ui_style.h"
#include "menu/menu_fonts_view.h"
#include "menu/menu_look_view.h"
#include "menu/translate.h"
#include "online/change_credits_ui.h"
#include "online/reward_look_view.h"

namespace online {
namespace {

using engine::UiStyle;
using menu::MenuLook;

constexpr float CARD_WIDTH = 460;
constexpr float CARD_MARGIN = 40;

void DrawLevel(const ChangeCreditsUI& rewards, float scale) {
  ImGui::Dummy({0, 10 * scale});
  ImGui::TextColored(UiStyle::TEXT, "%s %d", MenuLook::Text("Profile.Level").c_str(), rewards.Level());
  RewardLook::LevelBar(rewards.Fill(), scale);
}

void DrawCredits(const ChangeCreditsUI& rewards, float scale) {
  ImGui::PushFont(engine::UiFonts::Heading());
  float radius = ImGui::GetFontSize() * 0.4f;
  ImVec2 at = ImGui::GetCursorScreenPos();
  float lineHeight = ImGui::GetFontSize();
  // The coin is painted without taking layout space, so the cursor is then set past its diameter
  // and a scaled gap of 14. Both fade in with the same opacity.
  RewardLook::Coin({at.x + radius, at.y + lineHeight / 2}, radius, rewards.CreditsAlpha());
  ImGui::SetCursorScreenPos({at.x + radius * 2 + 14 * scale, at.y});
  // A copy of the shared colour, so the fade does not touch the palette.
  ImVec4 green = UiStyle::GOOD;
  green.w = rewards.CreditsAlpha();
  ImGui::TextColored(green, "%d", rewards.CreditsValue());
  ImGui::PopFont();
  // The "+N" rises from beside the balance as it fades.
  if (rewards.ExtraAlpha() > 0) {
    // The text is painted at a free position, so its rise cannot push the level bar about. It
    // starts level with the balance and moves up, since y grows downwards.
    ImVec4 extra = UiStyle::GOOD;
    extra.w = rewards.ExtraAlpha();
    ImGui::GetWindowDrawList()->AddText(engine::UiFonts::Heading(), lineHeight,
                                        {at.x + ImGui::GetContentRegionAvail().x * 0.62f, at.y - rewards.ExtraRise() * scale},
                                        ImGui::ColorConvertFloat4ToU32(extra), rewards.ExtraText().c_str());
  }
}

void DrawCard(const ChangeCreditsUI& rewards, float scale) {
  ImVec2 display = ImGui::GetIO().DisplaySize;
  float width = CARD_WIDTH * scale;
  // The offset is a share of the screen: on a 2400 pixel wide display 1 puts the card a full 2400
  // pixels right of its place, out of sight, 0.5 puts it 1200 away, and 0 leaves just the margin.
  float x = display.x - width - CARD_MARGIN * scale + rewards.PanelOffset() * display.x;
  // Set on each frame so the card follows the offset. The pivot of 0.5 centres it vertically on
  // 68% of the screen's height, however tall its content makes it.
  ImGui::SetNextWindowPos({x, display.y * 0.68f}, ImGuiCond_Always, {0, 0.5f});
  ImGui::SetNextWindowSize({width, 0});
  float padding = 24 * scale;
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {padding, padding});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 18 * scale);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {8 * scale, 10 * scale});
  ImGui::PushStyleColor(ImGuiCol_WindowBg, UiStyle::PANEL);
  ImGui::PushStyleColor(ImGuiCol_Border, UiStyle::ACCENT);
  // NoInputs lets clicks through to whatever lies beneath the card.
  ImGui::Begin("##Rewards", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs);
  MenuLook::Heading(MenuLook::Text("Results.Rewards"));
  // Waiting wins over a message and a message over the figures, so a refusal is never shown
  // together with a balance.
  if (rewards.Loading()) {
    int dots = 1 + static_cast<int>(ImGui::GetTime() * 3) % 3;
    ImGui::TextColored(UiStyle::TEXT_DIM, "%s%s", MenuLook::Text("Menu.Connecting").c_str(), std::string(dots, '.').c_str());
  } else if (!rewards.Message().empty()) {
    ImGui::PushTextWrapPos(0);
    ImGui::TextColored(UiStyle::BAD, "%s", MenuLook::Text(rewards.Message()).c_str());
    ImGui::PopTextWrapPos();
  } else {
    if (rewards.CreditsShown()) DrawCredits(rewards, scale);
    if (rewards.LevelShown()) DrawLevel(rewards, scale);
  }
  ImGui::End();
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(3);
}

}  // namespace

void ChangeCreditsPanel::Install() {
  engine::ComponentRegistry::Register("ChangeCreditsPanel", [](engine::GameObject& object, const engine::Settings&) {
    return &object.AddComponent<ChangeCreditsPanel>();
  });
}

void ChangeCreditsPanel::Awake() { rewards = GetComponent<ChangeCreditsUI>(); }

void ChangeCreditsPanel::OnGUI() {
  menu::Translate* translate = menu::Translate::Instance();
  // Without a rewards component on the same object, or before the translations exist, nothing is
  // drawn.
  if (!rewards || !translate) return;
  float scale = MenuLook::Scale();
  menu::MenuFonts::UseLanguage(translate->Language(), scale);
  ImGui::PushFont(engine::UiFonts::Regular());
  DrawCard(*rewards, scale);
  ImGui::PopFont();
}

}  // namespace online
