#pragma once
// The first page of a local game's set-up: how many players and rounds, and the rules of
// the match (turn order, turn time, wind). The rules are edited in place in GameInfo.
#include <string>

#include "engine/behaviour.h"
#include "menu/rules_choices.h"

namespace menu {

class MainMenuNewGameOptions : public engine::Behaviour {
 public:
  static constexpr int MIN_PLAYERS = RulesChoices::MIN_PLAYERS;
  static constexpr int MAX_PLAYERS = RulesChoices::MAX_PLAYERS;
  static constexpr int MIN_ROUNDS = RulesChoices::MIN_ROUNDS;
  static constexpr int MAX_ROUNDS = RulesChoices::MAX_ROUNDS;
  static constexpr float MIN_TURN_TIME = RulesChoices::MIN_TURN_TIME;
  static constexpr float MAX_TURN_TIME = RulesChoices::MAX_TURN_TIME;
  static constexpr float MIN_WIND_INTENSITY = RulesChoices::MIN_WIND_INTENSITY;
  static constexpr float MAX_WIND_INTENSITY = RulesChoices::MAX_WIND_INTENSITY;

  // The sliders. Players and rounds are read by the players' page when it opens.
  int playersSlider = MIN_PLAYERS;
  int roundsSlider = 8;
  float turnTimeSlider = 40;
  float windIntensitySlider = 1;

  // The panel opens: the sliders take the match rules and the rounds of the last match.
  void Open();
  void ChangePlayers(int value);
  void ChangeRounds(int value);
  // random -> winners first -> losers first -> random.
  void ChangePlayerOrder();
  void ChangeTurnTime(float value);
  void ChangeWind();
  void ChangeWindIntensity(float value);

  // The translated current order and wind state.
  std::string OrderText() const;
  std::string WindText() const;
  // The wind intensity only means something while the wind blows.
  bool WindIntensityUsable() const;
};

}  // namespace menu
