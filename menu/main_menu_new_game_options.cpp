#include "menu/main_menu_new_game_options.h"

#include <algorithm>
#include <cmath>

#include "foundation/game_info.h"
#include "menu/translate.h"

namespace menu {
namespace {

using OrderType = foundation::GameRules::OrderType;

std::string Text(std::string_view key) {
  Translate* translate = Translate::Instance();
  return translate ? translate->GetProperty(key) : std::string();
}

// Turn times are offered in steps of whole seconds.
float WholeSeconds(float value) {
  return std::round(std::clamp(value, MainMenuNewGameOptions::MIN_TURN_TIME, MainMenuNewGameOptions::MAX_TURN_TIME));
}

// Wind intensity goes in tenths, as its label shows it.
float Tenths(float value) {
  float clamped = std::clamp(value, MainMenuNewGameOptions::MIN_WIND_INTENSITY, MainMenuNewGameOptions::MAX_WIND_INTENSITY);
  return std::round(clamped * 10) / 10;
}

}  // namespace

void MainMenuNewGameOptions::Open() {
  auto& rules = foundation::GameInfo::GetGameRules();
  roundsSlider = std::clamp(foundation::GameInfo::MaxRounds(), MIN_ROUNDS, MAX_ROUNDS);
  turnTimeSlider = WholeSeconds(rules.TurnTime());
  windIntensitySlider = Tenths(rules.WindIntensity());
  // The match plays with what the sliders show.
  rules.SetTurnTime(turnTimeSlider);
  rules.SetWindIntensity(windIntensitySlider);
}

void MainMenuNewGameOptions::ChangePlayers(int value) { playersSlider = std::clamp(value, MIN_PLAYERS, MAX_PLAYERS); }

void MainMenuNewGameOptions::ChangeRounds(int value) { roundsSlider = std::clamp(value, MIN_ROUNDS, MAX_ROUNDS); }

void MainMenuNewGameOptions::ChangePlayerOrder() {
  auto& rules = foundation::GameInfo::GetGameRules();
  OrderType order = rules.PlayerOrder();
  if (order == OrderType::random) rules.SetPlayerOrder(OrderType::winnersFirst);
  else if (order == OrderType::winnersFirst) rules.SetPlayerOrder(OrderType::losersFirst);
  else rules.SetPlayerOrder(OrderType::random);
}

void MainMenuNewGameOptions::ChangeTurnTime(float value) {
  turnTimeSlider = WholeSeconds(value);
  foundation::GameInfo::GetGameRules().SetTurnTime(turnTimeSlider);
}

void MainMenuNewGameOptions::ChangeWind() {
  auto& rules = foundation::GameInfo::GetGameRules();
  rules.SetWind(!rules.Wind());
}

void MainMenuNewGameOptions::ChangeWindIntensity(float value) {
  if (!WindIntensityUsable()) return;
  windIntensitySlider = Tenths(value);
  foundation::GameInfo::GetGameRules().SetWindIntensity(windIntensitySlider);
}

std::string MainMenuNewGameOptions::OrderText() const {
  switch (foundation::GameInfo::GetGameRules().PlayerOrder()) {
    case OrderType::winnersFirst: return Text("Phrases.WinnersFirst");
    case OrderType::losersFirst: return Text("Phrases.LosersFirst");
    case OrderType::random: break;
  }
  return Text("Phrases.Random");
}

std::string MainMenuNewGameOptions::WindText() const {
  return Text(foundation::GameInfo::GetGameRules().Wind() ? "Phrases.On" : "Phrases.Off");
}

bool MainMenuNewGameOptions::WindIntensityUsable() const { return foundation::GameInfo::GetGameRules().Wind(); }

}  // namespace menu
