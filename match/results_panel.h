#pragma once
// Draws the results of the between-round and end-of-match scenes: the round's winner and
// best performers with the round's table, then the match ranking with the way on to the
// shop, or, after the last round, the final ranking and the way back to the menu.
// Windowed game only: it installs the view once at start-up.
#include "engine/behaviour.h"

namespace match {

class ResultsPanel : public engine::Behaviour {
 public:
  // Creates the view's object once and keeps it across scene loads.
  static void Install();

  void OnGUI() override;

 private:
  // Which of the two pages of a results scene is up; a new scene starts at the first.
  int page_ = 0;
  int scene_ = -1;
};

}  // namespace match
