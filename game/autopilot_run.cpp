#include "game/autopilot_run.h"

#include <chrono>
#include <random>
#include <thread>

#include "engine/log.h"
#include "net/session/autopilot.h"
#include "net/session/enet_transport.h"
#include "net/session/game_client.h"

namespace game {

int AutopilotRun::Run(const GameOptions& options) {
  net::EnetTransport transport;
  net::GameClient client(transport, options.name);
  engine::SystemClock clock;
  net::Autopilot pilot(client, clock, options.timeScale, options.seed ? *options.seed : std::random_device()());
  if (std::string message = client.Join(options.joinHost, options.joinPort); !message.empty()) {
    engine::Log::Error(message);
    return 1;
  }
  while (pilot.Result() == net::Autopilot::Outcome::Playing) {
    client.Update();
    pilot.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  client.Leave();
  switch (pilot.Result()) {
    case net::Autopilot::Outcome::MatchOver: return 0;
    case net::Autopilot::Outcome::Kicked: engine::Log::Error("Removed by the server: " + client.KickReason()); return 3;
    default: engine::Log::Error("The link to the server was cut off"); return 1;
  }
}

}  // namespace game
