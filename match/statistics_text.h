#pragma once
// How the results tables write their numbers: accuracy in whole percent with halves going
// to the even neighbour, a dash for a player who never fired, and the round counter.
#include <string>

namespace match {

class StatisticsText {
 public:
  StatisticsText() = delete;

  // Nearest whole number, halves to the even one (62.5 gives 62, 63.5 gives 64).
  static int RoundToEven(double value);
  // "38%" for 3 hits from 8 shots; "-" without shots.
  static std::string Accuracy(int hits, int shots);
  // The translation of "Shop.Round", a space, then "rounds/maxRounds".
  static std::string RoundCounter();
};

}  // namespace match
