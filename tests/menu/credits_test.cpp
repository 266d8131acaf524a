/*
 * Checks the credits page in three ways: the text of a single line, the endless roll with its
 * start and stop, and whether the credits are complete. The roll is followed through its line
 * heights, frame by frame, while the main menu switches the page on and off. Completeness is
 * checked against the source tree itself, by reading the CMake files for package names and looking
 * each one up among the credits.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "menu/credits.h"
#include "menu/invisible_main_menu.h"
#include "tests/menu/menu_fixture.h"

namespace menu {
namespace {

using Type = foundation::Enums::AssetType;

// Puts menu and credits on one object and links them both ways, since the menu opens the page and
// the page returns to the menu.
class CreditsTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    engine::GameObject* object = engine::GameObject::Create("Main Menu");
    menu = &object->AddComponent<InvisibleMainMenu>();
    credits = &object->AddComponent<Credits>();
    credits->menu = menu;
    // Starts switched off, so that a running roll can only come from OpenCredits.
    credits->enabled = false;
    menu->credits = credits;
  }

  // Looks for the name anywhere in a description, so an entry may say more than the name alone.
  bool Names(std::string_view name) const {
    for (const Credits::Credit& credit : credits->credits)
      if (credit.description.find(name) != std::string::npos) return true;
    return false;
  }

  InvisibleMainMenu* menu = nullptr;
  Credits* credits = nullptr;
};

TEST_F(CreditsTest, LinesShowTheWorkItsAuthorAndItsLicence) {
  // An empty author or licence drops its joining words too: no "by" for the header, no dash for
  // the design entry.
  struct Case {
    Credits::Credit credit;
    const char* expected;
  } cases[] = {
      {{Type::Header, "", "Libraries", ""}, "Libraries"},
      {{Type::Misc, "Sam Lantinga", "SDL 2", "zlib"}, "SDL 2 by Sam Lantinga - zlib"},
      {{Type::Misc, "The Zarkol developers", "Design", ""}, "Design by The Zarkol developers"},
  };
  for (const Case& c : cases) EXPECT_EQ(Credits::LineText(c.credit, "by"), c.expected);
}

TEST_F(CreditsTest, TheListRisesAndALineLeavingTheTopComesBackBelowTheLast) {
  menu->OpenCredits();
  ASSERT_EQ(menu->OpenPanel(), InvisibleMainMenu::Panel::Credits);
  const std::size_t entries = credits->credits.size();
  // Index 0 is the template, so the entry at index i has its line at i + 1.
  ASSERT_EQ(credits->lineHeights.size(), entries + 1) << "the template and one line per entry";
  EXPECT_EQ(credits->credits.front().description, "Zarkol");
  EXPECT_EQ(credits->credits.front().assetType, Type::Header);

  // 0.2 a frame: the template, a line below the top, passes 30 above it after 301 frames.
  EXPECT_EQ(credits->lineHeights[0], credits->templateHeight);
  // The template starts at -30, and 299 frames of 0.2 add 59.8, which gives 29.8. Two more give
  // 30.2; the frame between lands on the limit itself, where float rounding could tip it either
  // way, so it is not checked.
  for (int frame = 0; frame < 299; ++frame) engine::Engine::Tick();
  EXPECT_NEAR(credits->lineHeights[0], 29.8f, 0.05f);
  engine::Engine::Tick();
  engine::Engine::Tick();
  // The last line lies as many spacings below the template's old place as there are entries. Going
  // back by two more than that leaves one empty line between the last line and the template.
  const float cycle = (static_cast<float>(entries) + 2) * Credits::LINE_SPACING;
  EXPECT_NEAR(credits->lineHeights[0], 30.2f - cycle, 0.05f);
  EXPECT_NEAR(credits->lineHeights[1] - credits->lineHeights[2], Credits::LINE_SPACING, 0.01f) << "spacing kept";
  EXPECT_NEAR(credits->lineHeights[entries] - credits->lineHeights[0], 2 * Credits::LINE_SPACING, 0.05f)
      << "a line's gap after the last";
}

TEST_F(CreditsTest, EscapeAndBackReturnToTheMainMenuAndStopTheRoll) {
  menu->OpenCredits();
  EXPECT_TRUE(credits->enabled);
  // The key goes down for one frame and is released in the next, so it is not still held in the
  // later ticks.
  engine::Input::BeginFrame();
  engine::Input::Key(engine::KeyCode::Escape, true);
  engine::Engine::Tick();
  engine::Input::BeginFrame();
  engine::Input::Key(engine::KeyCode::Escape, false);
  EXPECT_EQ(menu->OpenPanel(), InvisibleMainMenu::Panel::Main);
  EXPECT_FALSE(credits->enabled);
  // A roll still running would move the line by 0.2 in the next frame.
  const float height = credits->lineHeights[0];
  engine::Engine::Tick();
  EXPECT_EQ(credits->lineHeights[0], height);

  menu->OpenCredits();
  menu->OpenMainMenu();  // the Back button
  EXPECT_EQ(menu->OpenPanel(), InvisibleMainMenu::Panel::Main);
  EXPECT_FALSE(credits->enabled);
}

// Every package the build links or builds with, as the CMake files name it, and the credit
// that acknowledges it: a new dependency fails here until it is credited.
TEST_F(CreditsTest, EveryLibraryTheBuildUsesIsCredited) {
  // The key is the name as the pattern below captures it, the value a text that some credit's
  // description must contain. An entry whose package is not found does no harm, as only found
  // names are looked up.
  const std::map<std::string, std::string> credited{
      {"Threads", "GNU C Library"},   {"nlohmann_json", "JSON for Modern C++"},
      {"bullet", "Bullet Physics"},   {"libenet", "ENet"},
      {"CURL", "libcurl"},            {"OpenSSL", "OpenSSL"},
      {"asio.hpp", "Asio"},           {"SDL2", "SDL 2"},
      {"glesv2", "libglvnd"},         {"openal", "OpenAL Soft"},
      {"imgui", "Dear ImGui"},        {"libsecret-1", "libsecret"},
      {"GTest", "GoogleTest"},        {"benchmark", "Google Benchmark"},
      {"stb", "stb"},                 {"PkgConfig", "CMake"},
      {"cpp-httplib", "cpp-httplib"}, {"libsodium", "libsodium"},
      {"sqlite3", "SQLite"},          {"libpq", "PostgreSQL libpq"},
  };
  menu->OpenCredits();
  // The tree's root is the parent of the assets folder. This needs a path without a slash at its
  // end, for which parent_path would return the assets folder itself.
  const std::filesystem::path source = std::filesystem::path(ZARKOL_ASSETS_DIR).parent_path();
  // The first group is the package name: find_package(SDL2 REQUIRED) gives SDL2, and find_path(DIR
  // asio.hpp) gives asio.hpp. The name may also stand on the following line, since \s* matches
  // line breaks.
  const std::regex uses(R"((?:pkg_check_modules\(\w+(?: REQUIRED)? IMPORTED_TARGET|find_package\(|find_path\(\w+)\s*([\w.\-]+))");
  std::set<std::string> found;
  for (auto entry = std::filesystem::recursive_directory_iterator(source);
       entry != std::filesystem::recursive_directory_iterator(); ++entry) {
    // Build folders inside the tree hold CMake's own copies.
    if (entry->is_directory() && std::filesystem::exists(entry->path() / "CMakeCache.txt")) {
      // Continue alone would skip only the folder's own entry; the iterator would still go down
      // into it.
      entry.disable_recursion_pending();
      continue;
    }
    const std::string name = entry->path().filename().string();
    if (name != "CMakeLists.txt" && entry->path().extension() != ".cmake") continue;
    std::stringstream text;
    text << std::ifstream(entry->path()).rdbuf();
    const std::string content = text.str();
    for (std::sregex_iterator use(content.begin(), content.end(), uses), end; use != end; ++use)
      found.insert((*use)[1]);
  }
  // Without this, a scan that found nothing would pass, as the loop below would have nothing to
  // check.
  EXPECT_TRUE(found.contains("SDL2") && found.contains("bullet")) << "the CMake files were read";
  for (const std::string& package : found) {
    auto credit = credited.find(package);
    if (credit == credited.end()) {
      // Not fatal, so one run names every package that lacks a credit.
      ADD_FAILURE() << package << " is used by the build: credit it and name it in this test";
      continue;
    }
    EXPECT_TRUE(Names(credit->second)) << package << " should be credited as " << credit->second;
  }
  for (const char* font : {"DejaVu", "Noto Sans CJK", "Noto Serif CJK"}) EXPECT_TRUE(Names(font)) << font;
}

}  // namespace
}  // namespace menu
