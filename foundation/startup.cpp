/*
 * Prepares the menu and then lets one of several paths reveal it: no account service, a login that
 * is still valid, no saved credentials, the answer to a login attempt, or the deadline checked in
 * Update. They all end in StartFadeIn, whose flag lets the first one win.
 */
#include "foundation/startup.h"

#include <exception>

#include "engine/cursor.h"
#include "engine/log.h"
#include "engine/time.h"
#include "foundation/game_info.h"
#include "foundation/my_engine.h"
#include "foundation/online_account.h"
#include "foundation/translator.h"

namespace foundation {

void Startup::Start() {
  // A program nobody watches has no menu to prepare.
  if (!MyEngine::Presenting()) return;
  GameInfo::gameConfig.LoadConfig();
  versionText = Translator::Text("Menu.Version") + " " + ZARKOL_VERSION;
  engine::Time::targetFrameRate = FRAME_RATE;
  if (restoreLanguage) restoreLanguage();
  LoginWithSavedAccount();
  engine::Cursor::Show();
}

void Startup::LoginWithSavedAccount() {
  auto account = OnlineAccount::Current();
  if (!account) {
    StartFadeIn();
    return;
  }
  if (account->IsOnline()) {
    // The argument is evaluated before the call, so the stored error is noted before
    // LoginInterface resets it.
    LoginInterface(GameInfo::errorInfo.has_value());
    account->ReturnedToMenu();
    return;
  }
  const GameConfig& config = GameInfo::gameConfig;
  if (config.username.empty() || config.password.empty()) {
    StartFadeIn();
    return;
  }
  try {
    // With the clock at 12, Update reveals the menu once the time passes 17, should the routine
    // not have answered by then.
    tryingLogin = engine::Time::time + LOGIN_WAIT_SECONDS;
    StartRoutine(TryLogin(config.username, config.password));
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Saved account login failed: ") + error.what());
    StartFadeIn();
  }
}

void Startup::Update(float) {
  if (tryingLogin > 0 && !fadeInStarted && engine::Time::time > tryingLogin) StartFadeIn();
}

void Startup::LoginInterface(bool error) {
  GameInfo::errorInfo.reset();
  if (loggedIn) loggedIn(error);
  StartFadeIn();
}

engine::Routine Startup::TryLogin(std::string username, std::string password) {
  auto account = OnlineAccount::Current();
  bool succeeded = false;
  if (account) co_await account->Login(std::move(username), std::move(password), succeeded);
  if (succeeded) LoginInterface(false);
  // This covers a refused login or a missing account; after a success the fade has already begun
  // and the call does nothing.
  StartFadeIn();
}

void Startup::StartFadeIn() {
  if (fadeInStarted) return;
  fadeInStarted = true;
  if (fadeInOverlay) MyEngine::FadeInOutImage(*fadeInOverlay, true, fadeInSeconds);
}

}  // namespace foundation
