#pragma once
// Puts the menus into the game: the translation service behind foundation's translator,
// the main menu into scene 0 and the in-game options into the battlefield.
#include "foundation/match_session.h"

namespace menu {

class MenuSetup {
 public:
  // Once at start-up, before the first scene loads; matches are played in `session`, which
  // outlives the scenes.
  static void Install(const foundation::MatchSession& session);
  // Scene 0's own pieces, after foundation's start-up and scene changer.
  static void BuildMainMenu();
  static void BuildInGameOptions(const foundation::MatchSession& session);
};

}  // namespace menu
