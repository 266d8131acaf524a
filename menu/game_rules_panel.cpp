/*
 * Draws the rules dialog from the GameRulesUI on the same object and passes input straight back to
 * it. The sliders work on copies of the values: a moved slider calls a Change method, which
 * decides what is stored, and the next frame reads the result. Nothing is drawn until that
 * component is open and a Translate exists. The style, font, table and dialog calls are nested, so
 * they must be closed in reverse order.
 */
#include "menu/game_rules_panel.h"

#include <string>

#include <imgui.h>

#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/presentation/ui_fonts.h"
#include "engine/presentation/ui_style.h"
#include "menu/main_menu_config.h"
#include "menu/menu_fonts_view.h"
#include "menu/menu_look_view.h"
#include "menu/rules_choices.h"
#include "menu/translate.h"

namespace menu {
namespace {

using engine::UiStyle;

constexpr float WIDTH = 1040;
constexpr float COLUMN_GAP = 48;

// A caption and its slider across the column; true with the new value when moved.
bool Slider(const std::string& caption, const char* id, float& value, float lowest, float highest, float scale) {
  MenuLook::Caption(caption, scale);
  ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x);
  // The empty format hides ImGui's own number, since the caption already shows the value.
  return ImGui::SliderFloat(id, &value, lowest, highest, "");
}

void DrawControls(GameRulesUI& ui, float scale) {
  const foundation::GameRules& rules = ui.Rules();
  ImVec4 text = UiStyle::ToImVec4(ui.TextColor());
  ImGui::TableNextColumn();
  ImGui::BeginDisabled(!ui.Editable());
  float players = rules.MaxPlayers();
  // The label is built before the slider runs, so on the frame of a move it still shows the old
  // value.
  if (Slider(SliderLabel("Menu.MaxPlayers", players, true, true, ""), "##maxPlayers", players,
             RulesChoices::MIN_PLAYERS, RulesChoices::MAX_PLAYERS, scale))
    ui.ChangeMaxPlayers(players);
  // A local float, because the slider needs one to write to; a position of 4.6 goes to
  // ChangeMaxRounds, which stores 5 if the limits allow it.
  float rounds = rules.MaxRounds();
  if (Slider(SliderLabel("Menu.Rounds", rounds, true, true, ""), "##maxRounds", rounds, RulesChoices::MIN_ROUNDS,
             RulesChoices::MAX_ROUNDS, scale))
    ui.ChangeMaxRounds(rounds);
  float turnTime = rules.TurnTime();
  if (Slider(SliderLabel("Menu.TurnTime", turnTime, true, true, " " + MenuLook::Text("Phrases.Seconds")),
             "##turnTime", turnTime, RulesChoices::MIN_TURN_TIME, RulesChoices::MAX_TURN_TIME, scale))
    ui.ChangeTurnTime(turnTime);
  ImGui::EndDisabled();

  ImGui::TableNextColumn();
  MenuLook::Caption(MenuLook::Text("Menu.PlayerOrder"), scale);
  if (MenuLook::ChoiceButton(MenuLook::Text(ui.OrderKey()), "order", scale, ui.Editable(), text)) {
    ui.ChangePlayerOrder();
  }
  MenuLook::Caption(MenuLook::Text("Phrases.Wind"), scale);
  if (MenuLook::ChoiceButton(MenuLook::Text(ui.WindKey()), "wind", scale, ui.Editable(), text)) {
    ui.ChangeWind();
  }
  // A block of its own, as this slider also needs the wind on. It is asked after the wind button,
  // so switching the wind takes effect in the same frame.
  ImGui::BeginDisabled(!ui.WindIntensityUsable());
  float intensity = rules.WindIntensity();
  if (Slider(SliderLabel("Menu.WindIntensity", intensity, false, true, "x"), "##windIntensity", intensity,
             RulesChoices::MIN_WIND_INTENSITY, RulesChoices::MAX_WIND_INTENSITY, scale))
    ui.ChangeWindIntensity(intensity);
  ImGui::EndDisabled();
}

}  // namespace

void GameRulesPanel::Install() {
  engine::ComponentRegistry::Register("GameRulesPanel", [](engine::GameObject& object, const engine::Settings&) {
    return &object.AddComponent<GameRulesPanel>();
  });
}

void GameRulesPanel::Awake() { rules = GetComponent<GameRulesUI>(); }

void GameRulesPanel::OnGUI() {
  Translate* translate = Translate::Instance();
  if (!rules || !rules->IsOpen() || !translate) return;
  float scale = MenuLook::Scale();
  MenuFonts::UseLanguage(translate->Language(), scale);
  ImGui::PushFont(engine::UiFonts::Regular());
  MenuLook::BeginDialog("##GameRules", WIDTH, scale);
  MenuLook::Heading(MenuLook::Text("Menu.GameRules"));
  if (!rules->Editable()) ImGui::TextColored(UiStyle::TEXT_DIM, "%s", MenuLook::Text("Menu.OnlyHostChangesRules").c_str());
  ImGui::Dummy({0, 6 * scale});

  MenuLook::PushControlStyle(scale, MenuLook::CONTROL_HEIGHT);
  // Padding applies on both sides of a cell, so half the gap from each neighbour makes 48 at scale
  // 1.
  ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {COLUMN_GAP * scale / 2, 4 * scale});
  if (ImGui::BeginTable("##rules", 2, ImGuiTableFlags_SizingStretchSame)) {
    DrawControls(*rules, scale);
    ImGui::EndTable();
  }
  ImGui::PopStyleVar();
  MenuLook::PopControlStyle();

  // Back may send the rules and run the closed callback right here; the dialog and font must still
  // be ended afterwards to keep the calls balanced.
  if (MenuLook::CentredButton(MenuLook::Text("Menu.Back") + "##back", scale)) rules->Back();
  MenuLook::EndDialog();
  ImGui::PopFont();
}

}  // namespace menu
