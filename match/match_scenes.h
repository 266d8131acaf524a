#pragma once
// Puts the match into the game: the sequencer (or, on a remote client, its mirror) into the
// battlefield scene, the results and the local shop into the between-round scene, the final
// results into the end-of-match scene; and the check that a local set-up may start.
#include <memory>
#include <vector>

#include "foundation/match_session.h"
#include "foundation/player.h"
#include "match/turn_controllers.h"

namespace match {

class MatchScenes {
 public:
  // The landscapes by number: the four prepared maps, then a generated one.
  static const std::vector<std::string>& Landscapes();

  MatchScenes() = delete;

  // Once at start-up, before the first scene loads (again after an engine restart): the
  // scenes of matches played in `session`, which outlives them, with `drivers` for the tanks.
  static void Install(foundation::MatchSession& session, TurnControllers drivers = TurnControllers::Standard());
  static void BuildBattlefield(foundation::MatchSession& session, const TurnControllers& drivers);
  static void BuildShop(foundation::MatchSession& session);
  static void BuildResults(foundation::MatchSession& session);

  // A local match needs two to eight players, at least one of them human; a refusal says
  // why in the log.
  static bool CanStart(const std::vector<std::shared_ptr<foundation::Player>>& players);
};

}  // namespace match
