/*
 * Formats the percentages and the round counter of the results panels, keeping their rounding rule
 * in one place.
 */
#include "match/statistics_text.h"

#include <cmath>

#include "foundation/game_info.h"
#include "foundation/translator.h"

namespace match {

// std::nearbyint follows the current floating-point rounding mode; halves go to the even neighbour
// under the default one.
int StatisticsText::RoundToEven(double value) { return static_cast<int>(std::nearbyint(value)); }

std::string StatisticsText::Accuracy(int hits, int shots) {
  if (shots <= 0) return "-";
  // The factor 100.0 keeps the division in floating point.
  return std::to_string(RoundToEven(hits * 100.0 / shots)) + "%";
}

std::string StatisticsText::RoundCounter() {
  return foundation::Translator::Text("Shop.Round") + " " + std::to_string(foundation::GameInfo::rounds) + "/" +
         std::to_string(foundation::GameInfo::maxRounds);
}

}  // namespace match
