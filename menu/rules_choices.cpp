/*
 * Steps through the turn orders, names the translation keys for the choices, and brings slider
 * values into range and onto their steps.
 */
#include "menu/rules_choices.h"

#include <algorithm>
#include <cmath>

namespace menu {

using OrderType = foundation::GameRules::OrderType;

OrderType RulesChoices::NextPlayerOrder(OrderType order) {
  if (order == OrderType::random) return OrderType::winnersFirst;
  if (order == OrderType::winnersFirst) return OrderType::losersFirst;
  return OrderType::random;
}

std::string_view RulesChoices::PlayerOrderKey(OrderType order) {
  switch (order) {
    case OrderType::winnersFirst: return "Phrases.WinnersFirst";
    case OrderType::losersFirst: return "Phrases.LosersFirst";
    case OrderType::random: break;
  }
  return "Phrases.Random";
}

std::string_view RulesChoices::WindKey(bool wind) { return wind ? "Phrases.On" : "Phrases.Off"; }

// Clamping first is enough, as both limits are whole numbers and rounding cannot leave the range.
float RulesChoices::TurnTime(float value) { return std::round(std::clamp(value, MIN_TURN_TIME, MAX_TURN_TIME)); }

// Rounds to tenths: 1.26 becomes 12.6, then 13, then 1.3.
float RulesChoices::WindIntensity(float value) {
  return std::round(std::clamp(value, MIN_WIND_INTENSITY, MAX_WIND_INTENSITY) * 10) / 10;
}

}  // namespace menu
