#pragma once
// The online side of the start-up and of a match's end, behind foundation's OnlineAccount:
// the saved-account login and the login panel build the same online state here.
#include <string>

#include "foundation/online_account.h"

namespace online {

class OnlineAccountService : public foundation::OnlineAccount {
 public:
  bool IsOnline() const override;
  // Logs in; on success fills OnlineInfo and asks for the store's catalogue and the news
  // (unless they are loaded already) without waiting for them.
  engine::Routine Login(std::string username, std::string password, bool& succeeded) override;
  void ReturnedToMenu() override;
  bool PlayingSolo() const override;
  // The game client's end-of-game data comes with the networked game.
  bool HasOnlineGains() const override { return false; }
  // Reports the game against computer players; the answer is the new balance.
  engine::Routine GiveCredits() override;
  engine::Routine ShowOnlineGains() override { co_return; }

  // Installed once at start-up.
  static void Install();
};

}  // namespace online
