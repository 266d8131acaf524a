// Resident memory of the windowed game as a player tries languages on the title screen and
// then starts a match: the CJK fonts are the big item. Each counter is the process's
// resident set in MB after that step ("title_en", then one per language tried, then
// "match"); the game aims for at most 300 MB throughout. Needs a display (xvfb-run).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "battlefield/controls/controls_view.h"
#include "battlefield/hud/battle_hud_view.h"
#include "engine/engine.h"
#include "engine/presentation/presentation.h"
#include "engine/scene_manager.h"
#include "foundation/game_info.h"
#include "foundation/null_session.h"
#include "foundation/player.h"
#include "foundation/scenes.h"
#include "foundation/screen_overlay_view.h"
#include "foundation/user_data_folder.h"
#include "match/match_scenes.h"
#include "menu/main_menu_panel.h"
#include "menu/menu_setup.h"
#include "menu/translate.h"

namespace {

constexpr int FRAMES_PER_STEP = 30;
constexpr int MATCH_FRAMES = 240;

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void Frames(engine::Presentation& presentation, int count) {
  for (int i = 0; i < count && presentation.PollEvents(); ++i) {
    engine::Engine::Tick();
    presentation.Draw();
    presentation.Show();
  }
}

void TitleLanguagesThenAMatch(benchmark::State& state) {
  // The languages' choice is saved: into a folder of the benchmark's own.
  auto folder = std::filesystem::temp_directory_path() / ("zarkol-fonts-bench-" + std::to_string(::getpid()));
  foundation::UserDataFolder::SetOverride(folder);
  for (auto _ : state) {
    engine::Presentation presentation;
    engine::PresentationOptions options;
    options.audio = false;
    if (!presentation.Open(options)) {
      state.SkipWithError("no display");
      break;
    }
    engine::EngineOptions engineOptions;
    engineOptions.fixedFrameTime = 1.0f / 60;
    engine::Engine::Start(engineOptions);
    match::MatchScenes::Install(foundation::NullSession::Local());
    menu::MenuSetup::Install(foundation::NullSession::Local());
    foundation::Scenes::Register();
    foundation::ScreenOverlayView::Install();
    menu::MainMenuPanel::Install();
    battlefield::BattleHudView::Install();
    battlefield::ControlsView::Install();
    engine::SceneManager::LoadScene(foundation::Scenes::MAIN_MENU);

    menu::Translate::Instance()->SetLanguage("en");
    Frames(presentation, FRAMES_PER_STEP);
    state.counters["title_en"] = ResidentMegabytes();
    for (const char* code : {"cn", "jp", "kr", "en"}) {
      menu::Translate::Instance()->SetLanguage(code);
      Frames(presentation, FRAMES_PER_STEP);
      state.counters[std::string("tried_") + code] = ResidentMegabytes();
    }
    menu::Translate::Instance()->SetLanguage("jp");
    foundation::GameInfo::Reset();
    for (int i = 0; i < 2; ++i) {
      auto player = std::make_shared<foundation::Player>();
      player->SetPlayerId("Player " + std::to_string(i + 1));
      player->SetHuman(i == 0);
      player->SetConnectionId(i);
      foundation::GameInfo::players.push_back(player);
    }
    engine::SceneManager::LoadScene(foundation::Scenes::BATTLEFIELD);
    Frames(presentation, MATCH_FRAMES);
    state.counters["match_jp"] = ResidentMegabytes();
    engine::Engine::Shutdown();
    presentation.Close();
  }
  std::filesystem::remove_all(folder);
}

BENCHMARK(TitleLanguagesThenAMatch)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
