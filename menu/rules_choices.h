#pragma once
// What a match's rules may be set to, and the keys of their texts: shared by a local game's
// set-up and a networked match's rules panel, so both offer the same choices.
#include <string_view>

#include "foundation/game_rules.h"

namespace menu {

struct RulesChoices {
  static constexpr int MIN_PLAYERS = 2;
  static constexpr int MAX_PLAYERS = 8;
  static constexpr int MIN_ROUNDS = 1;
  static constexpr int MAX_ROUNDS = 20;
  static constexpr float MIN_TURN_TIME = 10;
  static constexpr float MAX_TURN_TIME = 90;
  static constexpr float MIN_WIND_INTENSITY = 0.1f;
  static constexpr float MAX_WIND_INTENSITY = 2.0f;

  RulesChoices() = delete;

  // random -> winners first -> losers first -> random.
  static foundation::GameRules::OrderType NextPlayerOrder(foundation::GameRules::OrderType order);
  static std::string_view PlayerOrderKey(foundation::GameRules::OrderType order);
  static std::string_view WindKey(bool wind);
  // Turn times go in whole seconds and wind intensity in tenths, as their labels show them,
  // within the ranges above.
  static float TurnTime(float value);
  static float WindIntensity(float value);
};

}  // namespace menu
