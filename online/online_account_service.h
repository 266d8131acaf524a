#pragma once
// The online side of the start-up and of a match's end, behind foundation's OnlineAccount:
// the saved-account login and the login panel build the same online state here.
#include <optional>
#include <string>

#include "foundation/online_account.h"

namespace online {

class OnlineAccountService : public foundation::OnlineAccount {
 public:
  bool IsOnline() const override;
  std::optional<Session> CurrentSession() const override;
  // Logs in; on success fills OnlineInfo and asks for the store's catalogue and the news
  // (unless they are loaded already) without waiting for them.
  engine::Routine Login(std::string username, std::string password, bool& succeeded) override;
  void ReturnedToMenu() override;
  bool PlayingSolo() const override;
  // The rewards of a networked match, until the menu opens again.
  void KeepOnlineGains(const net::EndGameData& gains) override { gains_ = gains; }
  bool HasOnlineGains() const override { return gains_.has_value(); }
  // Reports the game against computer players on the rewards panel, which counts up to the
  // new balance the service answers.
  engine::Routine GiveCredits() override;
  // Counts them up on the rewards panel.
  engine::Routine ShowOnlineGains() override;

  // Installed once at start-up.
  static void Install();

 private:
  std::optional<net::EndGameData> gains_;
};

}  // namespace online
