#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/graphics_quality.h"
#include "engine/log.h"
#include "foundation/credential_store.h"
#include "foundation/game_config.h"
#include "foundation/user_data_folder.h"

namespace foundation {
namespace {

class MemoryCredentialStore : public CredentialStore {
 public:
  bool Save(const std::string& account, const std::string& secret) override {
    saved = {{account, secret}};
    return true;
  }
  std::optional<std::string> Find(const std::string& account) override {
    auto found = saved.find(account);
    return found == saved.end() ? std::nullopt : std::optional(found->second);
  }
  bool RemoveAll() override {
    saved.clear();
    return true;
  }
  std::map<std::string, std::string> saved;
};

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("zarkol-settings-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    UserDataFolder::SetOverride(folder);
    CredentialStore::SetCurrent(store);
  }
  void TearDown() override {
    CredentialStore::SetCurrent(nullptr);
    UserDataFolder::SetOverride(std::nullopt);
    engine::GraphicsQuality::Set(engine::GraphicsQuality::HIGHEST);
    std::filesystem::remove_all(folder);
  }

  void WriteFile(const std::string& text) { std::ofstream(GameConfig::FilePath(), std::ios::binary) << text; }
  std::string ReadFile() {
    std::stringstream text;
    text << std::ifstream(GameConfig::FilePath(), std::ios::binary).rdbuf();
    return text.str();
  }
  static GameConfig Customised() {
    GameConfig config;
    config.sensitivity = 0.3f;
    config.tracers = true;
    config.gfxQuality = 2;
    config.sfxVolume = 55;
    config.musicVolume = 0;
    config.username = "tanker";
    config.password = "s3cret";
    config.language = "de";
    return config;
  }

  std::filesystem::path folder;
  std::shared_ptr<MemoryCredentialStore> store = std::make_shared<MemoryCredentialStore>();
};

void ExpectDefaults(const GameConfig& config) {
  GameConfig defaults;
  EXPECT_FLOAT_EQ(config.sensitivity, defaults.sensitivity);
  EXPECT_EQ(config.tracers, defaults.tracers);
  EXPECT_EQ(config.gfxQuality, defaults.gfxQuality);
  EXPECT_EQ(config.sfxVolume, defaults.sfxVolume);
  EXPECT_EQ(config.musicVolume, defaults.musicVolume);
  EXPECT_EQ(config.username, defaults.username);
  EXPECT_EQ(config.password, defaults.password);
  EXPECT_EQ(config.language, defaults.language);
}

TEST_F(SettingsTest, StoreWritesCompactMembersInOrderAndKeepsThePasswordOut) {
  Customised().StoreConfig();
  EXPECT_EQ(ReadFile(),
            R"({"sensitivity":0.3,"tracers":true,"gfxQuality":2,"sfxVolume":55,"musicVolume":0,)"
            R"("username":"tanker","password":"","language":"de"})");
  EXPECT_EQ(store->saved, (std::map<std::string, std::string>{{"tanker", "s3cret"}}));

  GameConfig loaded;
  loaded.LoadConfig();
  EXPECT_FLOAT_EQ(loaded.sensitivity, 0.3f);
  EXPECT_TRUE(loaded.tracers);
  EXPECT_EQ(loaded.gfxQuality, 2);
  EXPECT_EQ(engine::GraphicsQuality::Level(), 2) << "applied to the picture at once";
  EXPECT_EQ(loaded.sfxVolume, 55);
  EXPECT_EQ(loaded.musicVolume, 0);
  EXPECT_EQ(loaded.username, "tanker");
  EXPECT_EQ(loaded.password, "s3cret");
  EXPECT_EQ(loaded.language, "de");
}

TEST_F(SettingsTest, PartialFileKeepsDefaultsForMissingMembers) {
  WriteFile(R"({"sfxVolume":20,"language":"ru"})");
  GameConfig config;
  config.LoadConfig();
  EXPECT_EQ(config.sfxVolume, 20);
  EXPECT_EQ(config.language, "ru");
  config.sfxVolume = 100;
  config.language = "";
  ExpectDefaults(config);
}

TEST_F(SettingsTest, UnusableFileIsLoggedAndChangesNothing) {
  struct Case {
    const char* name;
    std::optional<std::string> content;  // nullopt: no file at all
  };
  for (const Case& c : {Case{"missing", std::nullopt}, Case{"empty", ""}, Case{"broken", R"({"sfxVolume":20,)"},
                        Case{"not JSON", "sfxVolume=20"}, Case{"not an object", "[1,2,3]"},
                        Case{"wrong type", R"({"sfxVolume":20,"musicVolume":"loud"})"},
                        Case{"fraction for a number", R"({"gfxQuality":2.5})"}}) {
    std::filesystem::remove(GameConfig::FilePath());
    if (c.content) WriteFile(*c.content);
    GameConfig config = Customised();
    engine::LogCapture log;
    config.LoadConfig();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot load settings")) << c.name;
    GameConfig expected = Customised();
    EXPECT_EQ(config.sfxVolume, expected.sfxVolume) << c.name;
    EXPECT_EQ(config.musicVolume, expected.musicVolume) << c.name;
    EXPECT_EQ(config.gfxQuality, expected.gfxQuality) << c.name;
    EXPECT_EQ(config.username, expected.username) << c.name;
  }
  GameConfig fresh;
  fresh.LoadConfig();
  ExpectDefaults(fresh);
}

TEST_F(SettingsTest, PasswordInTheFileMovesToTheCredentialStore) {
  WriteFile(R"({"username":"tanker","password":"old-clear-text","gfxQuality":1})");
  GameConfig config;
  config.LoadConfig();
  EXPECT_EQ(config.password, "old-clear-text");
  EXPECT_EQ(store->saved, (std::map<std::string, std::string>{{"tanker", "old-clear-text"}}));
  EXPECT_EQ(ReadFile().find("old-clear-text"), std::string::npos);
  EXPECT_NE(ReadFile().find(R"("password":"")"), std::string::npos);
  EXPECT_NE(ReadFile().find(R"("gfxQuality":1)"), std::string::npos);
}

TEST_F(SettingsTest, LogoutForgetsTheSavedPassword) {
  Customised().StoreConfig();
  GameConfig loggedOut = Customised();
  loggedOut.username.clear();
  loggedOut.password.clear();
  loggedOut.StoreConfig();
  EXPECT_TRUE(store->saved.empty());

  GameConfig loaded;
  loaded.LoadConfig();
  EXPECT_EQ(loaded.username, "");
  EXPECT_EQ(loaded.password, "");
}

TEST_F(SettingsTest, FailedStoreIsLoggedAndKeepsTheOldFile) {
  Customised().StoreConfig();
  std::string before = ReadFile();
  std::filesystem::create_directory(GameConfig::FilePath().string() + ".tmp");  // blocks the write
  GameConfig changed = Customised();
  changed.sfxVolume = 1;
  engine::LogCapture log;
  changed.StoreConfig();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot store settings"));
  EXPECT_EQ(ReadFile(), before);
  EXPECT_EQ(changed.sfxVolume, 1);
}

TEST_F(SettingsTest, FileCredentialStoreIsPrivateToTheUser) {
  FileCredentialStore files;
  ASSERT_TRUE(files.Save("tanker", "s3cret"));
  struct stat status {};
  ASSERT_EQ(::stat((folder / "credentials.json").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600);
  EXPECT_EQ(files.Find("tanker"), "s3cret");
  EXPECT_EQ(files.Find("somebody"), std::nullopt);
  ASSERT_TRUE(files.Save("other", "x"));
  EXPECT_EQ(files.Find("tanker"), std::nullopt) << "one saved account at a time";
  EXPECT_TRUE(files.RemoveAll());
  EXPECT_EQ(files.Find("other"), std::nullopt);

  std::ofstream(folder / "credentials.json") << "garbage";
  engine::LogCapture log;
  EXPECT_EQ(files.Find("other"), std::nullopt);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "damaged"));
}

}  // namespace
}  // namespace foundation
