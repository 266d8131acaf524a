/*
 * Checks the options menu of a running match: when it stops the game's time, how the back key and
 * Escape move through it, and how a match is left. Each test builds a real scene through the menu
 * setup, then drives the menu by calls or key presses and runs frames to see the effect. Time
 * scale, pointer and exit handlers are static and outlive a scene, so much of the checking is that
 * they are put back.
 */
#include "menu/ingame_options.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/cursor.h"
#include "engine/engine.h"
#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "foundation/game_config.h"
#include "foundation/match_exit.h"
#include "menu/menu_setup.h"
#include "tests/menu/setup_fixture.h"

namespace menu {
namespace {

class InGameOptionsTest : public SetupFixture {
 protected:
  // The handler refers to a counter local to its test, so it must be gone before the next match
  // ends. The removal runs after the tests that added none as well.
  void TearDown() override {
    foundation::MatchExit::RemoveHandler("test");
    SetupFixture::TearDown();
  }

  // The battlefield (or another scene) as the game builds it, with its options menu.
  InGameOptions& EnterBattlefield(int scene = foundation::Scenes::BATTLEFIELD) {
    // The builders are installed before the scenes are registered and loaded, and a frame runs
    // before the menu is looked up.
    MenuSetup::Install(session);
    foundation::Scenes::Register();
    engine::SceneManager::LoadScene(scene);
    engine::Engine::Tick();
    auto* options = engine::GameObject::FindObjectOfType<InGameOptions>();
    // Not an ASSERT, which returns without a value and so does not compile in a function that
    // returns one.
    EXPECT_NE(options, nullptr);
    return *options;
  }
};

// Stands in for a turn timer: its flag is set only once a second of game time has passed.
class Countdown : public engine::Behaviour {
 public:
  bool done = false;
  void Start() override { StartRoutine(Run()); }
  engine::Routine Run() {
    co_await engine::Seconds(1);
    done = true;
  }
};

TEST_F(InGameOptionsTest, ALocalMatchStandsStillWhileTheMenuIsOpen) {
  InGameOptions& options = EnterBattlefield();
  auto& countdown = engine::GameObject::Create("Turn timer")->AddComponent<Countdown>();
  engine::Engine::Tick();

  // Hidden first, so that the pointer can only be wanted because the menu opened.
  engine::Cursor::Hide();
  options.Menu(true);
  EXPECT_TRUE(options.State());
  EXPECT_TRUE(engine::Cursor::Wanted()) << "the menu is worked with the pointer";
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  // Compared exactly, as a time scale of 0 adds nothing in any of the 120 frames.
  double frozen = engine::Time::time;
  for (int frame = 0; frame < 120; ++frame) engine::Engine::Tick();
  EXPECT_EQ(engine::Time::time, frozen);
  EXPECT_FALSE(countdown.done);

  // Closing from the settings page stores them too.
  options.OpenSettings();
  options.Menu(false);
  EXPECT_TRUE(std::filesystem::exists(foundation::GameConfig::FilePath()));
  EXPECT_FALSE(engine::Cursor::Wanted()) << "back in play";
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
  // The wait begun before the pause goes on afterwards, and 1.1 s covers its full second.
  engine::Engine::TickFor(1.1);
  EXPECT_TRUE(countdown.done);
}

TEST_F(InGameOptionsTest, TheBackKeyStepsBackFromTheSettingsThenCloses) {
  InGameOptions& options = EnterBattlefield();
  // With nothing open, the same key opens the menu. From the settings it leads to the menu page,
  // and only from there does it close.
  PressBack();
  EXPECT_TRUE(options.State());
  options.OpenSettings();
  PressBack();
  EXPECT_TRUE(options.State());
  EXPECT_EQ(options.CurrentPage(), InGameOptions::Page::Menu);
  PressBack();
  EXPECT_FALSE(options.State());
}

TEST_F(InGameOptionsTest, ANetworkedMatchGoesOn) {
  InGameOptions& options = EnterBattlefield();
  for (bool hosting : {false, true}) {
    SCOPED_TRACE(hosting);
    // The role changes after the scene was built, so the menu has to go by the role at the time it
    // opens.
    session.role = hosting ? foundation::MatchSession::Role::Host : foundation::MatchSession::Role::RemoteClient;
    options.Menu(true);
    EXPECT_TRUE(options.State());
    EXPECT_FALSE(options.Paused());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    options.Menu(false);
  }
}

TEST_F(InGameOptionsTest, LeavingAsksOnceThenEndsTheMatchInTheMainMenu) {
  int matchEnded = 0;
  foundation::MatchExit::AddHandler("test", [&] { ++matchEnded; });
  InGameOptions& options = EnterBattlefield();
  options.Menu(true);

  options.LeaveMatch();
  EXPECT_EQ(options.leaveLabel, "Are you sure?");
  EXPECT_FALSE(options.Leaving());
  // Had the first call already begun to leave, the scene would have changed by now: after the
  // second call 1.5 s are enough.
  engine::Engine::TickFor(2);
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), foundation::Scenes::BATTLEFIELD);

  options.LeaveMatch();
  EXPECT_TRUE(options.Leaving());
  EXPECT_EQ(engine::Time::timeScale, 1.0f) << "the fade must run";
  engine::Engine::TickFor(1.5);
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), foundation::Scenes::MAIN_MENU);
  // Asking first and confirming after still ends the match only once.
  EXPECT_EQ(matchEnded, 1);
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(InGameOptionsTest, ABattlefieldGoingWhilePausedDoesNotFreezeTheNextScene) {
  InGameOptions& options = EnterBattlefield();
  options.Menu(true);
  // The scene goes with the menu still open, so no Menu(false) comes to set the time scale back.
  engine::SceneManager::LoadScene(foundation::Scenes::SHOP);
  engine::Engine::Tick();
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(InGameOptionsTest, EscapeOpensAndClosesTheMenu) {
  InGameOptions& options = EnterBattlefield();
  for (bool open : {true, false}) {
    // Each pass is one full press. The key is released before the next pass, so that the second
    // one counts as a new press.
    engine::Input::BeginFrame();
    engine::Input::Key(engine::KeyCode::Escape, true);
    engine::Engine::Tick();
    engine::Input::BeginFrame();
    engine::Input::Key(engine::KeyCode::Escape, false);
    EXPECT_EQ(options.State(), open);
  }
}

TEST_F(InGameOptionsTest, TheTutorialIsLeftForTheMainMenuByEscapeAsAMatchIs) {
  InGameOptions& options = EnterBattlefield(foundation::Scenes::TUTORIAL);
  engine::Input::BeginFrame();
  engine::Input::Key(engine::KeyCode::Escape, true);
  engine::Engine::Tick();
  engine::Input::BeginFrame();
  engine::Input::Key(engine::KeyCode::Escape, false);
  ASSERT_TRUE(options.State());
  // The first call asks, the second confirms.
  options.LeaveMatch();
  options.LeaveMatch();
  engine::Engine::TickFor(1.5);
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), foundation::Scenes::MAIN_MENU);
}

}  // namespace
}  // namespace menu
