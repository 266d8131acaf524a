/*
 * Draws either the round pause button or, once the menu is open, a screen-wide input layer with
 * the menu or the settings page on top. What is shown follows the state of the InGameOptions on
 * the same object, read anew on each frame; presses call its methods and no menu state is kept
 * here. A press can change that state in the middle of a frame, and the new page then appears on
 * the next one.
 */
#include "menu/ingame_options_panel.h"

#include <imgui.h>

#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/presentation/ui_fonts.h"
#include "engine/presentation/ui_style.h"
#include "menu/menu_fonts_view.h"
#include "menu/menu_look_view.h"
#include "menu/options_view.h"
#include "menu/translate.h"

namespace menu {
namespace {

using engine::UiStyle;

constexpr float MENU_WIDTH = 560;

}  // namespace

void InGameOptionsPanel::Install() {
  engine::ComponentRegistry::Register("InGameOptionsPanel", [](engine::GameObject& object, const engine::Settings&) {
    return &object.AddComponent<InGameOptionsPanel>();
  });
}

void InGameOptionsPanel::Awake() { options = GetComponent<InGameOptions>(); }

void InGameOptionsPanel::OnGUI() {
  Translate* translate = Translate::Instance();
  if (!options || !translate) return;
  float scale = MenuLook::Scale();
  MenuFonts::UseLanguage(translate->Language(), scale);
  ImGui::PushFont(engine::UiFonts::Regular());
  if (!options->State()) {
    DrawPauseButton(scale);
  } else {
    DrawShade();
    // OpenSettings switches the page even without a config, so that case falls back to the menu
    // page instead of showing nothing.
    if (options->CurrentPage() == InGameOptions::Page::Settings && options->config) {
      auto changeLanguage = [](const std::string& code) {
        if (Translate* translate = Translate::Instance()) translate->SetLanguage(code);
      };
      if (OptionsView::Draw(*options->config, scale, [this] { options->PlayClick(); }, changeLanguage))
        options->CloseSettings();
    } else {
      DrawMenu(scale);
    }
  }
  ImGui::PopFont();
}

void InGameOptionsPanel::DrawShade() {
  // A window over the whole screen, so touches around the menu count as the interface's and
  // the camera leaves them alone.
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
  // NoBringToFrontOnFocus keeps a tap on this window from raising it over the dialog.
  ImGui::Begin("##InGameOptionsShade", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
  ImGui::End();
}

void InGameOptionsPanel::DrawPauseButton(float scale) {
  float size = InGameOptions::PAUSE_BUTTON_SIZE * scale;
  ImVec2 display = ImGui::GetIO().DisplaySize;
  // On a display 1280 wide at scale 1 the left edge is 640 + 91 = 731, so the button spans 731 to
  // 799.
  ImGui::SetNextWindowPos(
      {display.x / 2 + InGameOptions::PAUSE_BUTTON_LEFT * scale, InGameOptions::PAUSE_BUTTON_TOP * scale});
  ImGui::SetNextWindowSize({size, size});
  // Without padding the button fills its window exactly; the default padding would push it off the
  // corner and clip the circle.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::Begin("##PauseButton", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing);
  // Taken before the button is submitted, since that moves the cursor on.
  ImVec2 min = ImGui::GetCursorScreenPos();
  if (ImGui::InvisibleButton("##pause", {size, size})) {
    options->PlayClick();
    options->Menu(true);
  }
  bool hovered = ImGui::IsItemHovered();
  ImDrawList* draw = ImGui::GetWindowDrawList();
  ImVec2 center{min.x + size / 2, min.y + size / 2};
  draw->AddCircleFilled(center, size / 2, UiStyle::Rgba(0.06f, 0.08f, 0.13f, hovered ? 0.9f : 0.7f), 40);
  draw->AddCircle(center, size / 2 - 1, UiStyle::Rgba(UiStyle::ACCENT, hovered ? 0.9f : 0.55f), 40, 2.5f * scale);
  // Two bars: the pause sign, readable in any language.
  float barWidth = size * 0.11f, barHeight = size * 0.38f, spacing = size * 0.09f;
  // At size 68 the bars are 7.48 wide and their inner edges lie 6.12 from the centre, leaving a
  // gap of 12.24.
  for (float side : {-1.0f, 1.0f}) {
    float x = center.x + side * (spacing + barWidth / 2);
    draw->AddRectFilled({x - barWidth / 2, center.y - barHeight / 2}, {x + barWidth / 2, center.y + barHeight / 2},
                        UiStyle::Rgba(UiStyle::TEXT), barWidth * 0.3f);
  }
  ImGui::End();
  ImGui::PopStyleVar();
}

void InGameOptionsPanel::DrawMenu(float scale) {
  MenuLook::BeginDialog("##InGameOptions", MENU_WIDTH, scale);
  MenuLook::Heading(MenuLook::Text(options->Paused() ? "Menu.Paused" : "Menu.Options"));
  if (!options->Paused()) {
    // Wraps at the window's edge; the text would otherwise run on in one line.
    ImGui::PushTextWrapPos(0);
    ImGui::TextColored(UiStyle::TEXT_DIM, "%s", MenuLook::Text("Menu.MatchGoesOn").c_str());
    ImGui::PopTextWrapPos();
  }
  ImGui::Dummy({0, 10 * scale});
  ImVec2 size{ImGui::GetContentRegionAvail().x, MenuLook::BUTTON_HEIGHT * scale};
  bool leaving = options->Leaving();
  // Once the scene change is under way the buttons go dead, so the match cannot be resumed or left
  // a second time.
  ImGui::BeginDisabled(leaving);
  if (MenuLook::Button(MenuLook::Text("Menu.Resume") + "##resume", size, true)) {
    options->PlayClick();
    options->Menu(false);
  }
  ImGui::Dummy({0, 2 * scale});
  if (MenuLook::Button(MenuLook::Text("Menu.Options") + "##settings", size, false)) {
    options->PlayClick();
    options->OpenSettings();
  }
  ImGui::Dummy({0, 2 * scale});
  // The second press leaves: the label asks first.
  bool asking = options->leaveLabel != MenuLook::Text("Menu.LeaveMatch");
  std::string leaveId = options->leaveLabel + "##leave";
  if (asking ? MenuLook::WarningButton(leaveId, size) : MenuLook::Button(leaveId, size, false)) {
    options->PlayClick();
    // Both presses make the same call: LeaveMatch treats a label changed by Go2Time as the
    // question and an unchanged one as the go-ahead.
    options->LeaveMatch();
  }
  ImGui::EndDisabled();
  ImGui::Dummy({0, 4 * scale});
  MenuLook::EndDialog();
}

}  // namespace menu
