#pragma once
// Draws the lesson's prompt in a panel across the upper middle of the screen and the
// pointing finger over the control to use, bobbing so the eye finds it; both in front of
// the battle display and its controls. Windowed game only: it installs the view once at
// start-up.
#include "engine/behaviour.h"

namespace tutorial {

class TutorialOverlay;

class TutorialView : public engine::Behaviour {
 public:
  // Creates the view's object once and keeps it across scene loads.
  static void Install();

  void OnGUI() override;

 private:
  void Draw(const TutorialOverlay& overlay);
};

}  // namespace tutorial
