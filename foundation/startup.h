#pragma once
// Runs whenever the main menu scene is created: loads the settings, shows the version,
// fixes the frame rate, restores the language and logs in with the saved account. The menu
// fades in when the login answers, or after 5 seconds whatever happens.
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "foundation/screen_overlay.h"

namespace foundation {

class Startup : public engine::Behaviour {
 public:
  static constexpr double LOGIN_WAIT_SECONDS = 5.0;
  static constexpr int FRAME_RATE = 60;

  // Scene settings, filled by the scene's builders.
  std::string versionText;
  engine::Handle<ScreenOverlay> fadeInOverlay;
  float fadeInSeconds = 1.0f;
  // The menu selects the translation service's language in its language list.
  std::function<void()> restoreLanguage;
  // The menu controller reacts to a login; `error` keeps the error window in front.
  std::function<void(bool error)> loggedIn;

  // Engine time after which the menu shows even without an answer; 0: no login pending.
  double tryingLogin = 0;

  void Start() override;
  void Update(float deltaTime) override;

  void LoginInterface(bool error);
  engine::Routine TryLogin(std::string username, std::string password);
  void StartFadeIn();
  bool FadeInStarted() const { return fadeInStarted; }

 private:
  void LoginWithSavedAccount();

  bool fadeInStarted = false;
};

}  // namespace foundation
