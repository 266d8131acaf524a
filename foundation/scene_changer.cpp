/*
 * Leaves a scene through routines that fade out, wait, optionally clean up the match and load the
 * next scene. EndGame chooses between solo credits, networked gains and going straight to the
 * menu; the reward routes also finish in Go(0), so the clean-up runs on each of them.
 */
#include "foundation/scene_changer.h"

#include "engine/scene_manager.h"
#include "engine/time.h"
#include "foundation/match_exit.h"
#include "foundation/my_engine.h"
#include "foundation/online_account.h"
#include "foundation/translator.h"

namespace foundation {

void SceneChanger::Go(int scene) { StartRoutine(Leave(scene, true)); }

void SceneChanger::ChangeScene(int scene) { StartRoutine(Leave(scene, false)); }

void SceneChanger::Go2Time(int scene, std::string& label) {
  std::string question = Translator::Text("Phrases.AreYouSure");
  // The label itself remembers the first press: only when it already shows the question does the
  // scene change.
  if (label == question) Go(scene);
  else label = question;
}

void SceneChanger::EndGame() {
  auto account = OnlineAccount::Current();
  if (account && account->IsOnline() && account->PlayingSolo()) GiveCredits();
  else if (account && account->IsOnline() && account->HasOnlineGains()) ShowOnlineGains();
  else Go(0);
}

void SceneChanger::WaitForFadeAndEndGame() { StartRoutine(EndGameAfterFade()); }

void SceneChanger::GiveCredits() {
  auto account = OnlineAccount::Current();
  if (account) StartRoutine(LeaveAfter(account->GiveCredits()));
  else Go(0);
}

void SceneChanger::ShowOnlineGains() {
  auto account = OnlineAccount::Current();
  if (account) StartRoutine(LeaveAfter(account->ShowOnlineGains()));
  else Go(0);
}

void SceneChanger::ResetAssets() { MatchExit::Run(); }

engine::Routine SceneChanger::Leave(int scene, bool endMatch) {
  // Set before the fades and the wait begin, so they start at normal speed.
  if (force) engine::Time::timeScale = 1;
  if (music) MyEngine::FadeInOutAudio(*music, false, FADE_SECONDS);
  if (foreground) MyEngine::FadeInOutImage(*foreground, false, FADE_SECONDS);
  // Waits as long as the fades take, so that the clean-up and the load happen behind the black
  // image.
  co_await engine::Seconds(FADE_SECONDS);
  if (endMatch) ResetAssets();
  engine::SceneManager::LoadScene(scene);
}

engine::Routine SceneChanger::LeaveAfter(engine::Routine reward) {
  // Go starts only once the reward routine has ended, and then adds its own fade.
  co_await reward;
  Go(0);
}

engine::Routine SceneChanger::EndGameAfterFade() {
  co_await engine::Seconds(1);
  EndGame();
}

}  // namespace foundation
