// zarkol-server: hosts public matches with no window, no sound and no local player.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "foundation/my_engine.h"
#include "foundation/null_session.h"
#include "foundation/scenes.h"
#include "match/match_scenes.h"
#include "server/server_arguments.h"

namespace {

constexpr int FRAME_RATE = 60;

void RequestQuit(int) { engine::Engine::RequestQuit(); }

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetSink(engine::Log::TimeStampedStandardOutput());
  net::Result<server::ServerSettings> settings = server::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (!settings) {
    std::cerr << settings.Error() << '\n';
    return 2;
  }
  // Until the game server runs here, nobody connects: a null session in the dedicated role.
  foundation::NullSession session(foundation::MatchSession::Role::Dedicated);
  foundation::MyEngine::SetPresenting(false);

  engine::EngineOptions options;
  options.headless = true;
  engine::Engine::Start(options);
  // After Start, which clears any earlier request to quit.
  std::signal(SIGINT, RequestQuit);
  std::signal(SIGTERM, RequestQuit);
  engine::Time::targetFrameRate = FRAME_RATE;
  engine::Time::timeScale = settings->timeScale;
  match::MatchScenes::Install(session);
  foundation::Scenes::Register();
  engine::SceneManager::LoadScene(foundation::Scenes::MAIN_MENU);
  engine::Log::Info("Dedicated server started");

  while (!engine::Engine::QuitRequested()) engine::Engine::Tick();

  engine::Log::Info("Dedicated server stopping");
  engine::Engine::Shutdown();
  return 0;
}
