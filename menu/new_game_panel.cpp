/*
 * Draws the rules page of a local match as a dialog rebuilt each frame from the options object the
 * menu holds. The page stores nothing itself: each slider edits a local copy of the current value
 * and passes a changed one to the matching Change method, while each choice button tells the
 * options to step on. The footer then hands control back to the menu, which goes to the main menu
 * or on to the players.
 */
#include "menu/new_game_panel.h"

#include <imgui.h>

#include "foundation/game_info.h"
#include "menu/invisible_main_menu.h"
#include "menu/main_menu_config.h"
#include "menu/menu_look_view.h"

namespace menu {
namespace {

constexpr float WIDTH = 1040;
constexpr float COLUMN_GAP = 48;

}  // namespace

void NewGamePanel::Draw(InvisibleMainMenu& menu, float scale) {
  MainMenuNewGameOptions* options = menu.newGame.Get();
  if (!options) return;
  MenuLook::BeginDialog("##NewGame", WIDTH, scale);
  MenuLook::Heading(MenuLook::Text("Menu.NewGame"));
  ImGui::Dummy({0, 6 * scale});

  MenuLook::PushControlStyle(scale, MenuLook::CONTROL_HEIGHT);
  // Padding applies on both sides of a cell, so half the gap on each leaves 48 scaled units
  // between the two columns.
  ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {COLUMN_GAP * scale / 2, 4 * scale});
  if (ImGui::BeginTable("##rules", 2, ImGuiTableFlags_SizingStretchSame)) {
    ImGui::TableNextColumn();
    // Measured inside the first column and reused by its three sliders; the second column measures
    // its own width.
    float width = ImGui::GetContentRegionAvail().x;
    MenuLook::Caption(SliderLabel("Phrases.Players", static_cast<float>(options->playersSlider), true, true, ""),
                      scale);
    ImGui::SetNextItemWidth(width);
    int players = options->playersSlider;
    // The empty format hides the number inside the slider, since the caption above already shows
    // it. SliderInt returns true only in a frame that changes the value.
    if (ImGui::SliderInt("##players", &players, MainMenuNewGameOptions::MIN_PLAYERS,
                         MainMenuNewGameOptions::MAX_PLAYERS, ""))
      options->ChangePlayers(players);

    MenuLook::Caption(SliderLabel("Menu.Rounds", static_cast<float>(options->roundsSlider), true, true, ""), scale);
    ImGui::SetNextItemWidth(width);
    int rounds = options->roundsSlider;
    if (ImGui::SliderInt("##rounds", &rounds, MainMenuNewGameOptions::MIN_ROUNDS, MainMenuNewGameOptions::MAX_ROUNDS,
                         ""))
      options->ChangeRounds(rounds);

    MenuLook::Caption(
        SliderLabel("Menu.TurnTime", options->turnTimeSlider, true, true, " " + MenuLook::Text("Phrases.Seconds")),
        scale);
    ImGui::SetNextItemWidth(width);
    float turnTime = options->turnTimeSlider;
    if (ImGui::SliderFloat("##turnTime", &turnTime, MainMenuNewGameOptions::MIN_TURN_TIME,
                           MainMenuNewGameOptions::MAX_TURN_TIME, ""))
      options->ChangeTurnTime(turnTime);

    ImGui::TableNextColumn();
    MenuLook::Caption(MenuLook::Text("Menu.PlayerOrder"), scale);
    if (MenuLook::ChoiceButton(options->OrderText(), "order", scale)) {
      menu.PlayClick();
      options->ChangePlayerOrder();
    }
    MenuLook::Caption(MenuLook::Text("Phrases.Wind"), scale);
    if (MenuLook::ChoiceButton(options->WindText(), "wind", scale)) {
      menu.PlayClick();
      options->ChangeWind();
    }
    MenuLook::Caption(SliderLabel("Menu.WindIntensity", options->windIntensitySlider, false, true, "x"), scale);
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x);
    // While the wind setting makes the intensity meaningless, the slider stays in place but takes
    // no input, so the layout does not shift. BeginDisabled needs its EndDisabled whatever the
    // condition was.
    ImGui::BeginDisabled(!options->WindIntensityUsable());
    float intensity = options->windIntensitySlider;
    if (ImGui::SliderFloat("##windIntensity", &intensity, MainMenuNewGameOptions::MIN_WIND_INTENSITY,
                           MainMenuNewGameOptions::MAX_WIND_INTENSITY, ""))
      options->ChangeWindIntensity(intensity);
    ImGui::EndDisabled();
    ImGui::EndTable();
  }
  ImGui::PopStyleVar();
  MenuLook::PopControlStyle();

  int pressed = MenuLook::FooterButtons(MenuLook::Text("Menu.Back") + "##back", MenuLook::Text("Menu.Next") + "##next",
                                        true, scale);
  // 0 means neither button, 1 the left one and 2 the right one. EndDialog must still follow a page
  // change, because this frame's dialog is already open.
  if (pressed) menu.PlayClick();
  if (pressed == 1) menu.OpenMainMenu();
  if (pressed == 2) menu.OpenPlayers();
  MenuLook::EndDialog();
}

}  // namespace menu
