#pragma once
// Joining a game by its address: the typed "host[:port]" is checked, the game client
// connects, and the room opens once the server has taken the connection, or the attempt
// fails after two seconds, or at once with the server's reason when it refuses the player.
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "foundation/network_game.h"

namespace menu {

class MainMenuConnect : public engine::Behaviour {
 public:
  static constexpr double POLL_SECONDS = 0.2;
  static constexpr int POLLS = 10;

  enum class Status { Prompt, Connecting, Failed };

  foundation::NetworkGame* game = nullptr;
  // The server took the connection: the menu opens the room.
  std::function<void()> connected;
  // The address field.
  std::string address;

  Status GetStatus() const { return status; }
  // The translation key of the status line (a refusal's with its arguments in braces).
  const std::string& StatusKey() const { return statusKey; }
  // Unusable while an attempt runs, or with no networked game.
  bool JoinUsable() const { return game && status != Status::Connecting; }

  // The panel opens (or is left): any attempt is given up and the prompt shows again.
  void Reset();
  // A malformed address is refused even with no networked game.
  void ConnectToHost();

 private:
  engine::Routine WaitForConnection();
  void Fail(std::string key);
  void Show(Status shown, std::string key);

  Status status = Status::Prompt;
  std::string statusKey = "Menu.JoinPrompt";
  engine::RoutineHandle attempt{};
};

}  // namespace menu
