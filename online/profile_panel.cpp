/*
 * Draws the profile screen anew each frame and keeps nothing between frames. Draw asks the profile
 * first for figures, then whether it is still loading, and otherwise shows its message as the
 * reason; Figures lays out texts that arrive ready formatted.
 */
#include "online/profile_panel.h"

#include <algorithm>
#include <string>

#include <imgui.h>

#include "engine/presentation/ui_fonts.h"
#include "engine/presentation/ui_style.h"
#include "menu/invisible_main_menu.h"
#include "menu/menu_look_view.h"
#include "online/main_menu_profile.h"
#include "online/reward_look_view.h"

namespace online {
namespace {

using engine::UiStyle;
using menu::MenuLook;

constexpr float DIALOG_WIDTH = 760;

void Figures(const MainMenuProfile::Figures& figures, float scale) {
  ImGui::PushFont(engine::UiFonts::Heading());
  ImGui::TextColored(UiStyle::TEXT, "%s", figures.name.c_str());
  ImGui::PopFont();
  ImGui::TextColored(UiStyle::SKY, "%s", figures.level.c_str());
  RewardLook::LevelBar(figures.fill, scale);
  ImGui::Dummy({0, 8 * scale});
  // The arrays pair by index, so both must hold as many entries as the loop has rows: matches
  // beside ratio, rounds beside damage, kills beside accuracy.
  const std::string* left[] = {&figures.matches, &figures.rounds, &figures.kills};
  const std::string* right[] = {&figures.ratio, &figures.damage, &figures.accuracy};
  float column = ImGui::GetContentRegionAvail().x / 2;
  for (int row = 0; row < 3; ++row) {
    ImGui::TextColored(UiStyle::TEXT, "%s", left[row]->c_str());
    ImGui::SameLine(column);
    ImGui::TextColored(UiStyle::TEXT, "%s", right[row]->c_str());
  }
}

}  // namespace

void ProfilePanel::Draw(menu::InvisibleMainMenu& menu, MainMenuProfile& profile, float scale) {
  MenuLook::BeginDialog("##Profile", DIALOG_WIDTH, scale);
  MenuLook::Heading(MenuLook::Text("Phrases.Profile"));
  if (profile.Shown()) {
    Figures(*profile.Shown(), scale);
  } else if (profile.Loading()) {
    // One to three dots, stepping three times a second: at 1.5 s, 4.5 is cut to 4, and 1 + 4 % 3
    // gives two.
    int dots = 1 + static_cast<int>(ImGui::GetTime() * 3) % 3;
    ImGui::TextColored(UiStyle::TEXT_DIM, "%s%s", MenuLook::Text("Menu.Connecting").c_str(), std::string(dots, '.').c_str());
  } else {
    ImGui::PushTextWrapPos(0);
    ImGui::TextColored(UiStyle::BAD, "%s", MenuLook::Text(profile.Message()).c_str());
    ImGui::PopTextWrapPos();
  }
  // ImGui takes the text after ## into the button's identity without showing it.
  if (MenuLook::CentredButton(MenuLook::Text("Menu.Back") + "##back", scale)) {
    menu.PlayClick();
    menu.OpenMainMenu();
  }
  MenuLook::EndDialog();
}

}  // namespace online
