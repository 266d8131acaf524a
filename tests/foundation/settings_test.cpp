/*
 * Runs GameConfig's load and store against a real file in a temporary folder, with an in-memory
 * CredentialStore taking the password. The fixture points UserDataFolder and the current
 * CredentialStore at its own folder and store before a test and resets both afterwards, because
 * they are process-wide. Tests write raw JSON or store a GameConfig, load it, and then compare
 * members, file text, saved credentials and captured log lines. The last two tests turn to
 * FileCredentialStore and FallbackCredentialStore, which keep a login in that same folder.
 */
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
    // Assigning a whole new map drops an earlier account, so one login is held at a time, just as
    // the test of FileCredentialStore expects of the file.
    saved = {{account, secret}};
    return true;
  }
  std::optional<std::string> Find(const std::string& account) override {
    auto found = saved.find(account);
    // The explicit std::optional gives the conditional a type that std::nullopt converts to; with
    // a bare string it would not compile.
    return found == saved.end() ? std::nullopt : std::optional(found->second);
  }
  bool RemoveAll() override {
    saved.clear();
    return true;
  }
  std::map<std::string, std::string> saved;
};

// A keyring that is reachable but refuses everything, as on a session bus without one.
class RefusingCredentialStore : public CredentialStore {
 public:
  bool Save(const std::string&, const std::string&) override { return false; }
  std::optional<std::string> Find(const std::string&) override { return std::nullopt; }
  bool RemoveAll() override { return false; }
};

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep test processes that run side by side out of each
    // other's files.
    folder = std::filesystem::temp_directory_path() /
             ("zarkol-settings-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by a killed run with the same process id could otherwise supply a settings
    // file to the test that expects none.
    std::filesystem::remove_all(folder);
    UserDataFolder::SetOverride(folder);
    CredentialStore::SetCurrent(store);
  }
  void TearDown() override {
    CredentialStore::SetCurrent(nullptr);
    UserDataFolder::SetOverride(std::nullopt);
    // LoadConfig applies gfxQuality to the global level, so it is put back for the tests that
    // follow in this process.
    engine::GraphicsQuality::Set(engine::GraphicsQuality::HIGHEST);
    std::filesystem::remove_all(folder);
  }

  // The temporary stream is flushed and closed at the end of the statement, so a following
  // LoadConfig sees the whole text. No folder is created here; it must exist once FilePath has
  // returned.
  void WriteFile(const std::string& text) { std::ofstream(GameConfig::FilePath(), std::ios::binary) << text; }
  std::string ReadFile() {
    std::stringstream text;
    // A missing file and an empty one both give an empty string here.
    text << std::ifstream(GameConfig::FilePath(), std::ios::binary).rdbuf();
    return text.str();
  }
  // Values chosen to differ from defaults such as sfxVolume 100 and an empty language, so that a
  // member lost on the way shows up. musicVolume is 0 to prove that a zero is stored and read as a
  // value and not taken for a missing one.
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
  // Held by its concrete type so that tests can look at saved directly, which the CredentialStore
  // interface does not offer.
  std::shared_ptr<MemoryCredentialStore> store = std::make_shared<MemoryCredentialStore>();
};

// Compares with a default-constructed GameConfig instead of literals. Callers whose file set some
// members first put those back to their defaults, so one call can check the rest.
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
  // Comparing the whole text pins the member order, the lack of spaces and the short form of 0.3,
  // which would read 0.30000001192092896 if the float were widened to double before printing.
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
  // The file holds an empty password, so this one came from the credential store, looked up under
  // the username.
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
    std::string content;
  };
  // The broken text stops after a complete sfxVolume of 20, so a loader that applied members while
  // parsing would turn 55 into 20. The last text is one byte over the size limit.
  for (const Case& c : {Case{"empty", ""}, Case{"broken", R"({"sfxVolume":20,)"}, Case{"not JSON", "sfxVolume=20"},
                        Case{"not an object", "[1,2,3]"},
                        Case{"too big", std::string(GameConfig::MAX_FILE_BYTES + 1, '[')}}) {
    WriteFile(c.content);
    // Starting from custom values shows that a failed load leaves the object as it was and does
    // not reset it to the defaults.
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
}

// A missing file is told apart from an empty one, which counts as an error in the test above.
TEST_F(SettingsTest, FirstStartWithoutAFileIsNotAnError) {
  GameConfig config;
  engine::LogCapture log;
  config.LoadConfig();
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "settings"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "No settings file yet"));
  ExpectDefaults(config);
}

// 2.5 is a number but not an integer, and 1 is a number but not a boolean; both members must keep
// their defaults instead of being converted. Good members stand between and after the bad ones,
// which shows that reading goes on past a bad one.
TEST_F(SettingsTest, MemberOfTheWrongTypeKeepsItsDefaultAndTheOthersLoad) {
  WriteFile(R"({"sensitivity":"fast","gfxQuality":2.5,"sfxVolume":20,"musicVolume":"loud",)"
            R"("tracers":1,"username":"tanker","language":7})");
  GameConfig config;
  engine::LogCapture log;
  config.LoadConfig();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"musicVolume\" has the wrong type"));
  EXPECT_EQ(config.sfxVolume, 20);
  EXPECT_EQ(config.username, "tanker");
  config.sfxVolume = 100;
  config.username = "";
  ExpectDefaults(config);

  // The next save keeps what was read.
  config.sfxVolume = 20;
  config.StoreConfig();
  GameConfig again;
  again.LoadConfig();
  EXPECT_EQ(again.sfxVolume, 20);
}

TEST_F(SettingsTest, ValuesOutOfRangeAreBroughtIntoRangeAndReadBack) {
  struct Case {
    const char* member;
    const char* value;
    float expected;
  };
  // The large integers catch a cast to 32 bits made before the range check. 4294967298 is 2^32 + 2
  // and would pass as quality 2, -4294967196 is 100 - 2^32 and would pass as volume 100, and
  // 18446744073709551615 would become -1 and end at 0 instead of the maximum. 1e39 is beyond the
  // largest float.
  for (const Case& c : {Case{"sensitivity", "1e39", GameConfig::MAX_SENSITIVITY},
                        Case{"sensitivity", "-2", GameConfig::MIN_SENSITIVITY},
                        Case{"gfxQuality", "4294967298", GameConfig::MAX_GFX_QUALITY},
                        Case{"gfxQuality", "-1", 0}, Case{"sfxVolume", "18446744073709551615", GameConfig::MAX_VOLUME},
                        Case{"musicVolume", "-4294967196", 0}}) {
    WriteFile(std::string("{\"") + c.member + "\":" + c.value + "}");
    GameConfig config;
    config.LoadConfig();
    // Returns float from each branch because a lambda without a stated return type must deduce a
    // single one; the small integers convert exactly.
    auto read = [&](const GameConfig& from) {
      std::string member = c.member;
      if (member == "sensitivity") return from.sensitivity;
      if (member == "gfxQuality") return static_cast<float>(from.gfxQuality);
      if (member == "sfxVolume") return static_cast<float>(from.sfxVolume);
      return static_cast<float>(from.musicVolume);
    };
    EXPECT_FLOAT_EQ(read(config), c.expected) << c.member << " " << c.value;
    config.StoreConfig();
    GameConfig again;
    engine::LogCapture log;
    again.LoadConfig();
    // The corrected value must be written as a number of the member's own type, or this second
    // load would warn and keep the default.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "wrong type")) << ReadFile();
    EXPECT_FLOAT_EQ(read(again), c.expected) << ReadFile();
  }
}

TEST_F(SettingsTest, PasswordInTheFileMovesToTheCredentialStore) {
  WriteFile(R"({"username":"tanker","password":"old-clear-text","gfxQuality":1})");
  GameConfig config;
  config.LoadConfig();
  EXPECT_EQ(config.password, "old-clear-text");
  // The move happens inside LoadConfig, with no StoreConfig call: the password goes to the store
  // under its username and the file is rewritten without it. gfxQuality is checked below to show
  // that the rewrite keeps the other members.
  EXPECT_EQ(store->saved, (std::map<std::string, std::string>{{"tanker", "old-clear-text"}}));
  EXPECT_EQ(ReadFile().find("old-clear-text"), std::string::npos);
  EXPECT_NE(ReadFile().find(R"("password":"")"), std::string::npos);
  EXPECT_NE(ReadFile().find(R"("gfxQuality":1)"), std::string::npos);
}

TEST_F(SettingsTest, LogoutForgetsTheSavedPassword) {
  // Puts a login into the store first, so that the empty map below proves a removal and not merely
  // that nothing was saved. Storing with an empty username is what triggers it.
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
  // StoreConfig writes to this path before it touches the settings file. A directory cannot be
  // opened for writing, so the store fails while the old file is still whole.
  std::filesystem::create_directory(GameConfig::FilePath().string() + ".tmp");  // blocks the write
  GameConfig changed = Customised();
  changed.sfxVolume = 1;
  engine::LogCapture log;
  changed.StoreConfig();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot store settings"));
  EXPECT_EQ(ReadFile(), before);
  // A failed store does not roll the object back.
  EXPECT_EQ(changed.sfxVolume, 1);
}

TEST_F(SettingsTest, FileCredentialStoreIsPrivateToTheUser) {
  FileCredentialStore files;
  ASSERT_TRUE(files.Save("tanker", "s3cret"));
  // The keyword struct is needed because the function stat hides the type of the same name.
  struct stat status {};
  ASSERT_EQ(::stat((folder / "credentials.json").c_str(), &status), 0);
  // The mask drops the file type bits; 0600 is read and write for the owner and nothing for group
  // or others.
  EXPECT_EQ(status.st_mode & 0777, 0600);
  EXPECT_EQ(files.Find("tanker"), "s3cret");
  EXPECT_EQ(files.Find("somebody"), std::nullopt);
  ASSERT_TRUE(files.Save("other", "x"));
  EXPECT_EQ(files.Find("tanker"), std::nullopt) << "one saved account at a time";
  EXPECT_TRUE(files.RemoveAll());
  EXPECT_EQ(files.Find("other"), std::nullopt);

  // Text that is not JSON must read as no saved account, with an error in the log.
  std::ofstream(folder / "credentials.json") << "garbage";
  engine::LogCapture log;
  EXPECT_EQ(files.Find("other"), std::nullopt);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "damaged"));
}

TEST_F(SettingsTest, RefusingKeyringLeavesTheLoginInThePrivateFile) {
  // Kept outside the FallbackCredentialStore so that the test can look into the file store
  // directly and see where the login went.
  auto fallback = std::make_shared<FileCredentialStore>();
  CredentialStore::SetCurrent(
      std::make_shared<FallbackCredentialStore>(std::make_shared<RefusingCredentialStore>(), fallback));
  Customised().StoreConfig();
  EXPECT_EQ(fallback->Find("tanker"), "s3cret");
  GameConfig loaded;
  loaded.LoadConfig();
  EXPECT_EQ(loaded.password, "s3cret");

  // A keyring that works takes the login over, and the file copy goes.
  auto keyring = std::make_shared<MemoryCredentialStore>();
  // Called directly and not made current. It shares the file store that still holds s3cret from
  // the first half; if that copy stayed, an outdated password would lie beside the new one.
  FallbackCredentialStore working(keyring, fallback);
  ASSERT_TRUE(working.Save("tanker", "n3w"));
  EXPECT_EQ(keyring->saved.at("tanker"), "n3w");
  EXPECT_EQ(fallback->Find("tanker"), std::nullopt);
  EXPECT_EQ(working.Find("tanker"), "n3w");
}

}  // namespace
}  // namespace foundation
