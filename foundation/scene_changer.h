#pragma once
// Leaves a scene behind a fade to black. Go ends the match's network and items on the way
// out; ChangeScene keeps them (the client reloading the battlefield for the next round).
#include <string>

#include "engine/audio_source.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "foundation/screen_overlay.h"

namespace foundation {

class SceneChanger : public engine::Behaviour {
 public:
  static constexpr float FADE_SECONDS = 1.0f;

  // Scene settings.
  engine::Handle<ScreenOverlay> foreground;
  engine::Handle<engine::AudioSource> music;
  // Leaving sets the time scale back to 1 first, so a paused game does not stay paused.
  bool force = false;

  void Go(int scene);
  void ChangeScene(int scene);
  // Two presses: the first only asks "are you sure?" in the button's label.
  void Go2Time(int scene, std::string& label);
  void EndGame();
  void WaitForFadeAndEndGame();
  void GiveCredits();
  void ShowOnlineGains();
  static void ResetAssets();

 private:
  engine::Routine Leave(int scene, bool endMatch);
  engine::Routine LeaveAfter(engine::Routine reward);
  engine::Routine EndGameAfterFade();
};

}  // namespace foundation
