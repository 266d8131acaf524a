/*
 * Walks the scenes as a player would: entering the menu with or without a saved account, coming
 * back with an error, and leaving through the scene changer. The fixture gives the code a
 * temporary data folder, a fake account and a translator, then starts the engine and registers the
 * scenes. A builder on the menu scene connects its callbacks to lists in the fixture. The menu
 * tests save a configuration, enter the menu and read those lists while the simulated clock moves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/cursor.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "foundation/credential_store.h"
#include "foundation/error_manager.h"
#include "foundation/game_info.h"
#include "foundation/match_exit.h"
#include "foundation/online_account.h"
#include "foundation/scene_changer.h"
#include "foundation/scenes.h"
#include "foundation/startup.h"
#include "foundation/translator.h"
#include "foundation/user_data_folder.h"

namespace foundation {
namespace {

// Stands in for the online service. Logins are recorded when they begin, and two flags choose the
// outcome: answers false leaves the coroutine waiting forever, accepts false makes it end without
// going online.
class FakeAccount : public OnlineAccount {
 public:
  bool online = false;
  bool answers = true;
  bool accepts = true;
  std::vector<std::string> calls;

  bool IsOnline() const override { return online; }
  engine::Routine Login(std::string username, std::string password, bool& succeeded) override {
    calls.push_back("login " + username + " " + password);
    co_await engine::Seconds(0.5);
    if (!answers) co_await engine::Until([] { return false; });
    succeeded = accepts;
    online = accepts;
  }
  void ReturnedToMenu() override { calls.push_back("returned"); }
  bool PlayingSolo() const override { return false; }
  bool HasOnlineGains() const override { return false; }
  engine::Routine GiveCredits() override { co_return; }
  engine::Routine ShowOnlineGains() override { co_return; }
};

class Brackets : public Translator {
 public:
  std::string Translate(std::string_view key) const override { return "[" + std::string(key) + "]"; }
  std::string CurrentLanguage() const override { return "English"; }
};

class SceneFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep test runs going on at the same time out of each other's files.
    folder = std::filesystem::temp_directory_path() /
             ("zarkol-scenes-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    UserDataFolder::SetOverride(folder);
    CredentialStore::SetCurrent(std::make_shared<FileCredentialStore>());
    OnlineAccount::SetCurrent(account);
    Translator::SetCurrent(std::make_shared<Brackets>());
    GameInfo::gameConfig = GameConfig();
    engine::Engine::Start(engine::EngineOptions::Simulated());
    Scenes::Register();
    // The callbacks are set each time the menu is built, because loading the scene again brings
    // new Startup and ErrorManager objects.
    Scenes::AddBuilder(Scenes::MAIN_MENU, [this] {
      auto* startup = engine::GameObject::FindObjectOfType<Startup>();
      startup->loggedIn = [this](bool error) { loggedIn.push_back(error); };
      engine::GameObject::FindObjectOfType<ErrorManager>()->showError = [this](const std::string& text) {
        shownErrors.push_back(text);
      };
    });
  }
  void TearDown() override {
    // The engine stops first, while the account, translator and store that its objects may use are
    // still set.
    engine::Engine::Shutdown();
    Scenes::ClearBuilders();
    MatchExit::RemoveHandler("test");
    OnlineAccount::SetCurrent(nullptr);
    Translator::SetCurrent(nullptr);
    CredentialStore::SetCurrent(nullptr);
    UserDataFolder::SetOverride(std::nullopt);
    GameInfo::gameConfig = GameConfig();
    GameInfo::errorInfo.reset();
    std::filesystem::remove_all(folder);
  }

  void SaveAccount(const std::string& username, const std::string& password) {
    GameConfig config;
    config.username = username;
    config.password = password;
    config.StoreConfig();
  }
  // Looks the Startup up after a frame has run, so that it belongs to the menu just loaded; a
  // reference from an earlier visit must not be used.
  Startup& EnterMenu() {
    engine::SceneManager::LoadScene(Scenes::MAIN_MENU);
    engine::Engine::Tick();
    return *engine::GameObject::FindObjectOfType<Startup>();
  }

  std::filesystem::path folder;
  std::shared_ptr<FakeAccount> account = std::make_shared<FakeAccount>();
  std::vector<bool> loggedIn;
  std::vector<std::string> shownErrors;
};

TEST_F(SceneFlowTest, StartupLoadsSettingsAndShowsTheMenuWithoutAnAccount) {
  SaveAccount("", "");
  std::ofstream(GameConfig::FilePath()) << R"({"sfxVolume":30})";
  engine::Cursor::Hide();  // as a match leaves it
  Startup& startup = EnterMenu();
  EXPECT_TRUE(engine::Cursor::Wanted()) << "the menu is worked with the pointer";
  EXPECT_EQ(GameInfo::gameConfig.sfxVolume, 30);
  EXPECT_EQ(engine::Time::targetFrameRate, 60);
  EXPECT_EQ(startup.versionText, std::string("[Menu.Version] ") + ZARKOL_VERSION);
  EXPECT_TRUE(startup.FadeInStarted());
  EXPECT_TRUE(account->calls.empty());
}

TEST_F(SceneFlowTest, SavedNameWithoutPasswordFadesInAtOnceWithoutLogin) {
  SaveAccount("tanker", "");
  Startup& startup = EnterMenu();
  EXPECT_TRUE(startup.FadeInStarted());
  EXPECT_TRUE(account->calls.empty());
}

TEST_F(SceneFlowTest, SavedAccountLogsInAndTheMenuFollows) {
  SaveAccount("tanker", "s3cret");
  Startup& startup = EnterMenu();
  // The login has begun within the first frame, but the fade waits for its answer, which takes
  // half a second.
  EXPECT_EQ(account->calls, (std::vector<std::string>{"login tanker s3cret"}));
  EXPECT_FALSE(startup.FadeInStarted());
  engine::Engine::TickFor(1.0);
  EXPECT_TRUE(startup.FadeInStarted());
  EXPECT_EQ(loggedIn, (std::vector<bool>{false}));
}

TEST_F(SceneFlowTest, UnansweredLoginShowsTheMenuAfterFiveSeconds) {
  account->answers = false;
  SaveAccount("tanker", "s3cret");
  Startup& startup = EnterMenu();
  // This login never ends, so the menu comes up by time limit: not yet at 4.9 seconds, there at
  // 5.1, and without a loggedIn call.
  engine::Engine::TickFor(4.9);
  EXPECT_FALSE(startup.FadeInStarted());
  engine::Engine::TickFor(0.2);
  EXPECT_TRUE(startup.FadeInStarted());
  EXPECT_TRUE(loggedIn.empty());
}

TEST_F(SceneFlowTest, ReturningOnlineSkipsLoginShowsTheErrorOnceAndClearsIt) {
  account->online = true;
  SaveAccount("tanker", "s3cret");
  GameInfo::errorInfo.emplace("Messages.ClientDisconnected");
  EnterMenu();
  EXPECT_EQ(account->calls, (std::vector<std::string>{"returned"}));
  EXPECT_EQ(loggedIn, (std::vector<bool>{true}));
  EXPECT_EQ(shownErrors, (std::vector<std::string>{"[Messages.ClientDisconnected]"}));
  EXPECT_FALSE(GameInfo::errorInfo.has_value());

  // The second visit finds errorInfo empty, so no text is added and loggedIn reports false where
  // the first reported true.
  EnterMenu();
  EXPECT_EQ(shownErrors.size(), 1u);
  EXPECT_EQ(loggedIn, (std::vector<bool>{true, false}));
}

TEST_F(SceneFlowTest, GoEndsTheMatchBehindTheFadeChangeSceneKeepsIt) {
  int matchEnded = 0;
  MatchExit::AddHandler("test", [&] { ++matchEnded; });
  engine::SceneManager::LoadScene(Scenes::SHOP);
  engine::Engine::Tick();

  auto* changer = engine::GameObject::FindObjectOfType<SceneChanger>();
  changer->ChangeScene(Scenes::BATTLEFIELD);
  engine::Engine::TickFor(0.5);
  // The scene stays while the overlay grows opaque; it changes once the fade is complete, before
  // 1.1 seconds.
  EXPECT_GT(changer->foreground->color.a, 0.3f);
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), Scenes::SHOP);
  engine::Engine::TickFor(0.6);
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), Scenes::BATTLEFIELD);
  EXPECT_EQ(matchEnded, 0);

  // The old changer went with the shop scene, so the new scene's own is fetched.
  changer = engine::GameObject::FindObjectOfType<SceneChanger>();
  changer->force = true;
  engine::Time::timeScale = 0.5f;
  changer->Go(Scenes::RESULTS);
  // Go puts the time scale back at once; the exit handler is called on this way out, unlike with
  // ChangeScene.
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
  engine::Engine::TickFor(1.1);
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), Scenes::RESULTS);
  EXPECT_EQ(matchEnded, 1);
}

TEST_F(SceneFlowTest, Go2TimeNeedsTwoPresses) {
  engine::SceneManager::LoadScene(Scenes::RESULTS);
  engine::Engine::Tick();
  auto* changer = engine::GameObject::FindObjectOfType<SceneChanger>();
  std::string label = "Leave";
  changer->Go2Time(Scenes::MAIN_MENU, label);
  EXPECT_EQ(label, "[Phrases.AreYouSure]");
  // Waiting 2 seconds, longer than the fade, shows that the first press started no scene change.
  engine::Engine::TickFor(2);
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), Scenes::RESULTS);
  changer->Go2Time(Scenes::MAIN_MENU, label);
  engine::Engine::TickFor(1.1);
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), Scenes::MAIN_MENU);
}

}  // namespace
}  // namespace foundation
