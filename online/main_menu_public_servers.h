#pragma once
// The public server browser: the game servers the account service lists, how many players
// are online, and joining one of them. A server whose game has started, or which is full,
// is shown closed and cannot be joined.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "foundation/network_game.h"
#include "online/web_records.h"

namespace online {

class MainMenuPublicServers : public engine::Behaviour {
 public:
  static constexpr double LIST_POLL_SECONDS = 0.5;
  // The list is asked for again every tenth look, and given up after the last.
  static constexpr int LIST_POLLS_PER_REQUEST = 10;
  static constexpr int LIST_POLLS = 80;
  static constexpr int PLAYERS_POLLS = 10;
  static constexpr double JOIN_POLL_SECONDS = 0.2;
  static constexpr int JOIN_POLLS = 40;

  // Green for progress and good news, red for failures, white for a join on its way.
  enum class Tone { Good, Bad, Plain };
  struct Line {
    std::string key;  // a translation key, or a message as it is
    Tone tone = Tone::Plain;
  };

  foundation::NetworkGame* game = nullptr;
  // The server took the connection: the menu opens the room.
  std::function<void()> connected;

  static bool Closed(const ServerInfo& server) { return server.GameStarted || server.Players >= server.MaxPlayers; }

  const std::vector<ServerInfo>& Servers() const { return servers_; }
  // Empty until the service has said.
  const std::optional<int>& PlayersOnline() const { return playersOnline_; }
  const Line& Status() const { return status_; }
  const Line& LogLine() const { return log_; }
  bool Loading() const { return loading_; }
  // The row being joined, if any.
  std::optional<int> Joining() const { return joining_; }
  bool JoinUsable(int row) const;

  // The panel opens, or the Refresh button: the rows go and the service is asked again.
  void Refresh();
  // The panel closes: the looks and any join on its way stop.
  void Close();
  void Connect(int row);
  // Rows for this list, as the service's answer is shown (the looking stops).
  void Show(std::vector<ServerInfo> servers);

 private:
  engine::Routine WaitForServers();
  engine::Routine WaitForPlayersOnline();
  engine::Routine WaitForJoin();
  void FailJoin(std::string message);
  void StopLooking();

  std::vector<ServerInfo> servers_;
  std::optional<int> playersOnline_;
  Line status_, log_;
  bool loading_ = false;
  std::optional<int> joining_;
  engine::RoutineHandle serversLook_{}, playersLook_{}, join_{};
};

}  // namespace online
