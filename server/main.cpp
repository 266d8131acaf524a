// zarkol-server: hosts public matches with no window, no sound and no local player.
#include <csignal>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "foundation/scenes.h"
#include "foundation/my_engine.h"
#include "foundation/null_session.h"
#include "match/match_scenes.h"
#include "server/server_arguments.h"

namespace {

constexpr int FRAME_RATE = 60;

void RequestQuit(int) { engine::Engine::RequestQuit(); }

}  // namespace

int main(int argc, char** argv) {
  // Until the game server runs here, nobody connects: a null session in the dedicated role.
  foundation::NullSession session(foundation::MatchSession::Role::Dedicated);
  foundation::MyEngine::SetPresenting(false);
  const auto arguments = server::ParseArguments(argc, argv);

  engine::EngineOptions options;
  options.headless = true;
  engine::Engine::Start(options);
  // After Start, which clears any earlier request to quit.
  std::signal(SIGINT, RequestQuit);
  std::signal(SIGTERM, RequestQuit);
  engine::Time::targetFrameRate = FRAME_RATE;
  match::MatchScenes::Install(session);
  foundation::Scenes::Register();
  engine::SceneManager::LoadScene(foundation::Scenes::MAIN_MENU);
  engine::Log::Info("Dedicated server started with " + std::to_string(arguments.size()) + " settings");

  while (!engine::Engine::QuitRequested()) engine::Engine::Tick();

  engine::Log::Info("Dedicated server stopping");
  engine::Engine::Shutdown();
  return 0;
}
