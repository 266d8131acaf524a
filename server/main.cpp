// zarkol-server: hosts public matches with no window, no sound and no local player.
#include <csignal>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "foundation/my_engine.h"
#include "foundation/scenes.h"
#include "match/match_scenes.h"
#include "net/session/enet_transport.h"
#include "net/session/game_server.h"
#include "net/session/sequencer_match.h"
#include "online/server_publisher.h"
#include "online/zarkol_api.h"
#include "server/server_arguments.h"

namespace {

constexpr int FRAME_RATE = 60;
// The clients' last packets of a match (the final results) leave before the links end.
constexpr double RESTART_SECONDS = 3;

void RequestQuit(int) { engine::Engine::RequestQuit(); }

// The public server list, when the settings name an account service.
std::unique_ptr<online::ServerPublisher> Publisher(const server::ServerSettings& settings, const engine::Clock& clock) {
  if (!settings.Publishes()) {
    engine::Log::Info("Not published on the public server list: no account service given (-settings=FILE, or "
                      "-service, -serverkey and -certificate)");
    return nullptr;
  }
  online::ZarkolAPI::Instance()->Configure({settings.service, settings.serverKey, settings.certificate});
  engine::Log::Info("Publishing on the public server list of " + settings.service);
  return std::make_unique<online::ServerPublisher>(
      online::ServerPublisher::Identity{settings.id, settings.name, settings.ip, settings.port}, clock);
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetSink(engine::Log::TimeStampedStandardOutput());
  net::Result<server::ServerSettings> settings = server::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (!settings) {
    std::cerr << settings.Error() << '\n';
    return 2;
  }
  // One link more than a lobby holds, so that a newcomer too many is told why it is refused.
  net::TransportSettings transportSettings;
  transportSettings.maxConnections = foundation::NetworkConstants::MAX_CONNECTIONS + 1;
  net::EnetTransport transport(transportSettings);
  engine::SystemClock clock;
  net::GameServer server(foundation::MatchSession::Role::Dedicated, transport, clock);
  net::SequencerMatch sequencer(true);
  server.SetMatch(&sequencer);
  foundation::MyEngine::SetPresenting(false);

  engine::EngineOptions options;
  options.headless = true;
  engine::Engine::Start(options);
  // After Start, which clears any earlier request to quit.
  std::signal(SIGINT, RequestQuit);
  std::signal(SIGTERM, RequestQuit);
  engine::Time::targetFrameRate = FRAME_RATE;
  engine::Time::timeScale = settings->timeScale;
  match::MatchScenes::Install(server);
  foundation::Scenes::Register();
  engine::SceneManager::LoadScene(foundation::Scenes::MAIN_MENU);
  std::unique_ptr<online::ServerPublisher> publisher = Publisher(*settings, clock);
  server.SetReports(publisher.get());
  if (!server.Start(settings->port)) {
    engine::Engine::Shutdown();
    return 1;
  }
  engine::Log::Info("Dedicated server started: " + settings->name + " on port " + std::to_string(settings->port));

  double endedAt = -1;  // when the match ended; below 0 while one runs
  while (!engine::Engine::QuitRequested()) {
    engine::Engine::Tick();
    server.Update();
    if (publisher) publisher->Update();
    if (server.State() != net::GameServer::ServerState::End) {
      endedAt = -1;
    } else if (endedAt < 0) {
      endedAt = clock.Now();
    } else if (clock.Now() - endedAt >= RESTART_SECONDS) {
      // The same settings take a new lobby after every match.
      engine::Log::Info("Match over: the server takes a new lobby");
      server.Stop();
      engine::SceneManager::LoadScene(foundation::Scenes::MAIN_MENU);
      if (!server.Start(settings->port)) break;
    }
  }

  engine::Log::Info("Dedicated server stopping");
  server.Stop();
  engine::Engine::Shutdown();
  return 0;
}
