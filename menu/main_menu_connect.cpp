/*
 * Runs one joining attempt at a time. ConnectToHost checks the address, starts the client and
 * leaves a routine polling it; success, refusal and timeout all end in Show, which sets the status
 * and its line together.
 */
#include "menu/main_menu_connect.h"

#include "engine/log.h"
#include "foundation/network_utils.h"

namespace menu {

void MainMenuConnect::Reset() {
  // A connection already made is left alone, because success has set the status back to Prompt.
  if (status == Status::Connecting) {
    StopRoutine(attempt);
    if (game) game->Disconnect();
  }
  Show(Status::Prompt, "Menu.JoinPrompt");
}

void MainMenuConnect::ConnectToHost() {
  if (status == Status::Connecting) return;
  net::Result<foundation::Endpoint> endpoint = foundation::NetworkUtils::ParseEndpoint(address);
  if (!endpoint) {
    Show(Status::Failed, endpoint.Error());
    return;
  }
  if (!game) return;
  Show(Status::Connecting, "Messages.Connecting");
  engine::Log::Info("Joining " + endpoint->host + ":" + std::to_string(endpoint->port));
  if (std::string refused = game->Join(endpoint->host, endpoint->port); !refused.empty()) {
    Fail(refused);
    return;
  }
  attempt = StartRoutine(WaitForConnection());
}

engine::Routine MainMenuConnect::WaitForConnection() {
  // Ten waits of 0.2 seconds make the two-second limit; the refusal is looked for before the
  // connection.
  for (int poll = 0; poll < POLLS; ++poll) {
    co_await engine::Seconds(POLL_SECONDS);
    // Refused as soon as it got in: the game is full, started or of another version.
    if (std::string refused = game ? game->TakeLeaveReason() : std::string(); !refused.empty()) {
      Fail(refused);
      co_return;
    }
    if (game && game->Connected()) {
      // Leaves Connecting before the callback runs, so a Reset called from it does not disconnect
      // the player who just joined.
      Show(Status::Prompt, "Menu.JoinPrompt");
      if (connected) connected();
      co_return;
    }
  }
  Fail("Messages.ConnectionTimeout");
}

void MainMenuConnect::Fail(std::string key) {
  engine::Log::Warning("Joining failed: " + key);
  if (game) game->Disconnect();
  Show(Status::Failed, std::move(key));
}

void MainMenuConnect::Show(Status shown, std::string key) {
  status = shown;
  statusKey = std::move(key);
}

}  // namespace menu
