#pragma once
// An engine with a scratch assets folder and a scratch user data folder, so tests can
// write the resources they read and the settings they store.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/resources.h"
#include "foundation/game_config.h"
#include "foundation/game_info.h"
#include "foundation/user_data_folder.h"

namespace menu {

class MenuFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("zarkol-menu-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "assets");
    std::filesystem::create_directories(folder / "data");
    engine::Resources::SetAssetsFolder(folder / "assets");
    foundation::UserDataFolder::SetOverride(folder / "data");
    foundation::GameInfo::GetGameConfig() = foundation::GameConfig();
    engine::Engine::Start(engine::EngineOptions::Simulated());
  }
  void TearDown() override {
    engine::Engine::Shutdown();
    foundation::GameInfo::GetGameConfig() = foundation::GameConfig();
    foundation::UserDataFolder::SetOverride(std::nullopt);
    engine::Resources::SetAssetsFolder(originalAssets);
    std::filesystem::remove_all(folder);
  }

  void WriteAsset(const std::string& path, const std::string& text) {
    auto file = folder / "assets" / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  // One press of the Back key (Escape, a phone's back button), seen by one frame.
  static void PressBack() {
    engine::Input::BeginFrame();
    engine::Input::Key(engine::KeyCode::Escape, true);
    engine::Engine::Tick();
    engine::Input::BeginFrame();
    engine::Input::Key(engine::KeyCode::Escape, false);
  }

  std::filesystem::path folder;
  std::filesystem::path originalAssets = engine::Resources::AssetsFolder();
};

}  // namespace menu
