#pragma once
// What the start-up and the end of a match need from the online services. The online
// subsystem installs its implementation; with none installed the game simply stays offline.
#include <memory>
#include <optional>
#include <string>

#include "engine/routine.h"
#include "net/records/end_game_data.h"

namespace foundation {

class OnlineAccount {
 public:
  virtual ~OnlineAccount() = default;

  virtual bool IsOnline() const = 0;
  // The account logged in and its login token, which a dedicated server asks for to check
  // that the player named after the account owns it; nothing offline. The token is a secret.
  struct Session {
    std::string account, token;
  };
  virtual std::optional<Session> CurrentSession() const { return std::nullopt; }
  // Logs in through the web API; the routine ends when it has answered. On success it
  // fills the online player state and sets `succeeded`.
  virtual engine::Routine Login(std::string username, std::string password, bool& succeeded) = 0;
  // Back in the main menu while online: the match is no longer solo and the presence
  // status becomes "available".
  virtual void ReturnedToMenu() = 0;

  // The end of a match played online.
  virtual bool PlayingSolo() const = 0;
  // The game client has the server's end-of-game data: the rewards of a networked match,
  // kept for the end of the match.
  virtual void KeepOnlineGains(const net::EndGameData&) {}
  virtual bool HasOnlineGains() const = 0;
  virtual engine::Routine GiveCredits() = 0;
  virtual engine::Routine ShowOnlineGains() = 0;

  static std::shared_ptr<OnlineAccount> Current();
  static void SetCurrent(std::shared_ptr<OnlineAccount> account);
};

}  // namespace foundation
