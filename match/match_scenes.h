#pragma once
// Puts the match into the game: the sequencer into the battlefield scene, the results and
// the local shop into the between-round scene, the final results into the end-of-match
// scene; and the check that a local set-up may start.
#include <memory>
#include <vector>

#include "foundation/player.h"

namespace match {

class MatchScenes {
 public:
  // The landscapes by number: the four prepared maps, then a generated one.
  static const std::vector<std::string>& Landscapes();

  MatchScenes() = delete;

  // Once at start-up, before the first scene loads (again after an engine restart); also
  // installs the human tank controller and the CPU opponent as the tanks' drivers.
  static void Install();
  static void BuildBattlefield();
  static void BuildShop();
  static void BuildResults();

  // A local match needs two to eight players, at least one of them human; a refusal says
  // why in the log.
  static bool CanStart(const std::vector<std::shared_ptr<foundation::Player>>& players);
};

}  // namespace match
