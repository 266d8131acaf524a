// The windowed game: the engine, the subsystems and their views, and the frame loop.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/presentation/presentation.h"
#include "engine/scene_manager.h"
#include "foundation/scenes.h"
#include "foundation/screen_overlay_view.h"
#include "game/game_options.h"
#include "game/showcase_scene.h"
#include "menu/main_menu_panel.h"
#include "menu/menu_setup.h"

namespace {

void InstallSubsystems() {
  menu::MenuSetup::Install();
  foundation::Scenes::Register();
}

void InstallViews() {
  foundation::ScreenOverlayView::Install();
  menu::MainMenuPanel::Install();
}

int RunHeadless(const game::GameOptions& options) {
  engine::EngineOptions engineOptions;
  engineOptions.headless = true;
  engine::Engine::Start(engineOptions);
  InstallSubsystems();
  engine::SceneManager::LoadScene(foundation::Scenes::MAIN_MENU);
  for (int frame = 0; !engine::Engine::QuitRequested() && (options.frames == 0 || frame < options.frames); ++frame)
    engine::Engine::Tick();
  engine::Engine::Shutdown();
  return 0;
}

int RunWindowed(const game::GameOptions& options) {
  engine::Presentation presentation;
  engine::PresentationOptions presentationOptions;
  presentationOptions.window.width = options.width;
  presentationOptions.window.height = options.height;
  if (!presentation.Open(presentationOptions)) {
    engine::Log::Error("The game needs a display with OpenGL ES 3.0; try --headless");
    return 1;
  }
  engine::Engine::Start();
  if (options.showcase) {
    game::ShowcaseScene::Build();
  } else {
    InstallSubsystems();
    InstallViews();
    engine::SceneManager::LoadScene(foundation::Scenes::MAIN_MENU);
  }
  int status = 0;
  for (int frame = 1; !engine::Engine::QuitRequested(); ++frame) {
    if (!presentation.PollEvents()) break;
    engine::Engine::Tick();
    presentation.Draw();
    if (options.frames > 0 && frame >= options.frames) {
      if (!options.screenshot.empty() && !presentation.SaveScreenshot(options.screenshot)) status = 1;
      break;
    }
    presentation.Show();
  }
  // Objects go first: their sources still talk to the sound card.
  engine::Engine::Shutdown();
  presentation.Close();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<game::GameOptions> options = game::GameOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!options) return 2;
  return options->headless ? RunHeadless(*options) : RunWindowed(*options);
}
