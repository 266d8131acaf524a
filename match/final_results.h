#pragma once
// The end-of-match scene's way back to the main menu, and the match's winner: the player
// ranked first by match points.
#include <string>

#include "engine/behaviour.h"

namespace match {

class FinalResults : public engine::Behaviour {
 public:
  std::string winner;

  void Start() override;
  // Ends the match (network, carried items, rewards) and loads the main menu.
  void ReturnToMenu();
};

}  // namespace match
