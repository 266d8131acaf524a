/*
 * Fills a rule set from six values and compares two sets field by field, floats exactly; maxRounds
 * comes before maxPlayers, and both are bytes, so swapped arguments still compile.
 */
#include "foundation/game_rules.h"

namespace foundation {

GameRules::GameRules(OrderType playerOrder, bool wind, float windIntensity, float turnTime, std::uint8_t maxRounds,
                     std::uint8_t maxPlayers)
    : playerOrder(playerOrder),
      wind(wind),
      windIntensity(windIntensity),
      turnTime(turnTime),
      maxRounds(maxRounds),
      maxPlayers(maxPlayers) {}

bool GameRules::operator==(const GameRules& other) const {
  return playerOrder == other.playerOrder && wind == other.wind && windIntensity == other.windIntensity &&
         turnTime == other.turnTime && maxRounds == other.maxRounds && maxPlayers == other.maxPlayers;
}

}  // namespace foundation
