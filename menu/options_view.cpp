/*
 * Draws the settings dialog from the live configuration and applies each change as soon as a
 * slider moves, so there is no separate step to accept or cancel. Sensitivity and quality go to
 * the config, the volumes to its mixer, and a language choice through the caller's callback. Done
 * is only reported through the return value; leaving the dialog is up to the caller.
 */
#include "menu/options_view.h"

#include <imgui.h>

#include "menu/language_list_view.h"
#include "menu/main_menu_config.h"
#include "menu/menu_look_view.h"

namespace menu {
namespace {

constexpr float WIDTH = 680;
constexpr float DONE_WIDTH = 300;
constexpr float LANGUAGE_WIDTH = 250;

}  // namespace

bool OptionsView::Draw(MainMenuConfig& config, float scale, const std::function<void()>& click,
                       const std::function<void(const std::string& code)>& changeLanguage) {
  // Without a mixer the two volume rows are left out and the rest of the dialog still works.
  Mixer* mixer = config.mixer.Get();
  MenuLook::BeginDialog("##Options", WIDTH, scale);
  float width = ImGui::GetContentRegionAvail().x;
  float headingTop = ImGui::GetCursorPosY();
  MenuLook::Heading(MenuLook::Text("Menu.Options"));
  float belowHeading = ImGui::GetCursorPosY();
  // The language beside the heading: a row of its own would push Done off a phone's screen.
  MenuLook::PushControlStyle(scale);
  float listWidth = LANGUAGE_WIDTH * scale;
  // Right-aligned in the dialog and centred on the heading's height. With the heading from 20 to
  // 80 and a control 40 high, the list starts at 20 + (60 - 40) / 2 = 30.
  ImGui::SetCursorPos({ImGui::GetCursorPosX() + width - listWidth,
                       headingTop + (belowHeading - headingTop - ImGui::GetFrameHeight()) / 2});
  ImGui::SetNextItemWidth(listWidth);
  LanguageListView::Draw("##optionsLanguage", scale, changeLanguage, click);
  MenuLook::PopControlStyle();
  // The list moved the cursor, so it is put back below the heading before the rows are laid out.
  ImGui::SetCursorPosY(belowHeading);
  ImGui::Dummy({0, 10 * scale});

  MenuLook::PushControlStyle(scale);
  MenuLook::Caption(SliderLabel("Menu.Sensitivity", config.sensitivitySlider, false, true, "x"), scale);
  ImGui::SetNextItemWidth(width);
  float sensitivity = config.sensitivitySlider;
  if (ImGui::SliderFloat("##sensitivity", &sensitivity, MainMenuConfig::MIN_SENSITIVITY,
                         MainMenuConfig::MAX_SENSITIVITY, ""))
    config.ChangeSensitivity(sensitivity);

  MenuLook::Caption(config.GFXQualityLabel(), scale);
  ImGui::SetNextItemWidth(width);
  int quality = config.gfxQualitySlider;
  // Both ends of the range can be picked, so quality runs from 0 up to and including MAX_QUALITY.
  if (ImGui::SliderInt("##quality", &quality, 0, MainMenuConfig::MAX_QUALITY, "")) config.ChangeGFXQuality(quality);

  if (mixer) {
    MenuLook::Caption(SliderLabel("Menu.SoundVolume", static_cast<float>(mixer->sfxSlider), true, true, " %"), scale);
    ImGui::SetNextItemWidth(width);
    int sound = mixer->sfxSlider;
    if (ImGui::SliderInt("##sound", &sound, 0, 100, "")) mixer->SetSFXVolume(sound);
    // The click lets the player hear the new level.
    if (ImGui::IsItemDeactivatedAfterEdit() && click) click();

    MenuLook::Caption(SliderLabel("Menu.MusicVolume", static_cast<float>(mixer->musicSlider), true, true, " %"),
                      scale);
    ImGui::SetNextItemWidth(width);
    int music = mixer->musicSlider;
    if (ImGui::SliderInt("##music", &music, 0, 100, "")) mixer->SetMusicVolume(music);
  }
  MenuLook::PopControlStyle();

  ImGui::Dummy({0, 14 * scale});
  // Centres the button by its scaled width, the same width that is passed to Button below.
  ImGui::SetCursorPosX((ImGui::GetWindowWidth() - DONE_WIDTH * scale) / 2);
  bool done = MenuLook::Button(MenuLook::Text("Menu.Done") + "##done", {DONE_WIDTH * scale, MenuLook::BUTTON_HEIGHT * scale},
                               true);
  // `click` may be empty, so it is tested before each direct call here.
  if (done && click) click();
  MenuLook::EndDialog();
  return done;
}

}  // namespace menu
