/*
 * Keeps the sliders of the set-up's first page in step with the shared match rules. Open fills
 * them from GameInfo, and RulesChoices adjusts the turn time and wind intensity to values the page
 * can show. Later changes of a rule go straight into the rules, while the player and round counts
 * stay in their sliders.
 */
#include "menu/main_menu_new_game_options.h"

#include <algorithm>

#include "foundation/game_info.h"
#include "menu/rules_choices.h"
#include "menu/translate.h"

namespace menu {
namespace {

std::string Text(std::string_view key) {
  Translate* translate = Translate::Instance();
  return translate ? translate->GetProperty(key) : std::string();
}

}  // namespace

// The players slider is not touched, so it keeps its last choice when the panel opens again.
void MainMenuNewGameOptions::Open() {
  auto& rules = foundation::GameInfo::GetGameRules();
  roundsSlider = std::clamp(foundation::GameInfo::MaxRounds(), MIN_ROUNDS, MAX_ROUNDS);
  turnTimeSlider = RulesChoices::TurnTime(rules.TurnTime());
  windIntensitySlider = RulesChoices::WindIntensity(rules.WindIntensity());
  // The match plays with what the sliders show.
  rules.SetTurnTime(turnTimeSlider);
  rules.SetWindIntensity(windIntensitySlider);
}

void MainMenuNewGameOptions::ChangePlayers(int value) { playersSlider = std::clamp(value, MIN_PLAYERS, MAX_PLAYERS); }

void MainMenuNewGameOptions::ChangeRounds(int value) { roundsSlider = std::clamp(value, MIN_ROUNDS, MAX_ROUNDS); }

void MainMenuNewGameOptions::ChangePlayerOrder() {
  auto& rules = foundation::GameInfo::GetGameRules();
  rules.SetPlayerOrder(RulesChoices::NextPlayerOrder(rules.PlayerOrder()));
}

void MainMenuNewGameOptions::ChangeTurnTime(float value) {
  turnTimeSlider = RulesChoices::TurnTime(value);
  foundation::GameInfo::GetGameRules().SetTurnTime(turnTimeSlider);
}

void MainMenuNewGameOptions::ChangeWind() {
  auto& rules = foundation::GameInfo::GetGameRules();
  rules.SetWind(!rules.Wind());
}

void MainMenuNewGameOptions::ChangeWindIntensity(float value) {
  // While the wind is off, both the slider and the rule keep their intensity, so turning the wind
  // back on brings the same strength back.
  if (!WindIntensityUsable()) return;
  windIntensitySlider = RulesChoices::WindIntensity(value);
  foundation::GameInfo::GetGameRules().SetWindIntensity(windIntensitySlider);
}

std::string MainMenuNewGameOptions::OrderText() const {
  // Read from the rules, not from a copy kept here, so the text follows a change at once.
  return Text(RulesChoices::PlayerOrderKey(foundation::GameInfo::GetGameRules().PlayerOrder()));
}

std::string MainMenuNewGameOptions::WindText() const {
  return Text(RulesChoices::WindKey(foundation::GameInfo::GetGameRules().Wind()));
}

bool MainMenuNewGameOptions::WindIntensityUsable() const { return foundation::GameInfo::GetGameRules().Wind(); }

}  // namespace menu
