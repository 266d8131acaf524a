/*
 * Builds a network client and a pilot for it, starts the engine with the match scenes installed
 * and joins the server, then loops until the pilot has an outcome, the engine is asked to quit or
 * the display stops. Each pass ticks the engine, updates the client, steps the pilot and draws
 * last, so a shown frame includes that pass's work. The outcome becomes the exit status, and a
 * failed join goes through the same teardown as a played match.
 */
#include "game/autopilot_run.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "foundation/my_engine.h"
#include "foundation/scenes.h"
#include "match/match_scenes.h"
#include "net/session/autopilot.h"
#include "net/session/enet_transport.h"
#include "net/session/game_client.h"

namespace game {
namespace {

// Frames per second of match time: the CPU opponent steps its aim once a frame, as a phone
// at this rate would, whatever the time scale.
constexpr float FRAME_RATE = 60;

}  // namespace

int AutopilotRun::Run(const GameOptions& options, const Display* display) {
  net::EnetTransport transport;
  net::GameClient client(transport, options.name);
  engine::SystemClock clock;
  net::Autopilot pilot(client, clock, options.timeScale, options.rounds);
  // Headless, the battlefield as the dedicated server builds it: no sound, nothing shown.
  foundation::MyEngine::SetPresenting(display != nullptr);
  engine::EngineOptions engineOptions;
  engineOptions.headless = display == nullptr;
  engineOptions.seed = options.seed;
  engine::Engine::Start(engineOptions);
  // At time scale 4 the target is 240 frames a second, so a frame still covers 1/60 s of match
  // time.
  engine::Time::targetFrameRate = static_cast<int>(FRAME_RATE * options.timeScale);
  engine::Time::timeScale = options.timeScale;
  match::MatchScenes::Install(client, net::Autopilot::Drivers());
  foundation::Scenes::Register();
  if (display) display->install();
  engine::SceneManager::LoadScene(foundation::Scenes::MAIN_MENU);

  int status = 1;
  if (std::string message = client.Join(options.joinHost, options.joinPort); !message.empty()) {
    engine::Log::Error(message);
  } else {
    bool watched = false;
    for (int frame = 1; pilot.Result() == net::Autopilot::Outcome::Playing && !engine::Engine::QuitRequested(); ++frame) {
      engine::Engine::Tick();
      client.Update();
      pilot.Step();
      if (display && !display->frame(frame)) {
        watched = true;
        break;
      }
    }
    // Stopping the display can leave the pilot's result at Playing, which would fall to default;
    // counting it as MatchOver gives exit code 0.
    switch (watched ? net::Autopilot::Outcome::MatchOver : pilot.Result()) {
      case net::Autopilot::Outcome::MatchOver: status = 0; break;
      case net::Autopilot::Outcome::Kicked: engine::Log::Error("Removed by the server: " + client.KickReason()); status = 3; break;
      default: engine::Log::Error("The link to the server was cut off"); break;
    }
  }
  client.Leave();
  engine::Engine::Shutdown();
  foundation::Scenes::ClearBuilders();
  return status;
}

}  // namespace game
