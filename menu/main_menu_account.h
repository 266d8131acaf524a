#pragma once
// The main menu's side of the account: the texts naming the logged-in account and its
// credits, what a login, a logout or a kick changes in the menu, and the credits' count
// up to a new balance.
#include <string>

#include "engine/behaviour.h"
#include "engine/object.h"

namespace menu {

class InvisibleMainMenu;

class MainMenuAccount : public engine::Behaviour {
 public:
  engine::Handle<InvisibleMainMenu> menu;

  // Empty while offline.
  std::string accountText;
  std::string creditsText = "0";
  // A translation key the account's error window shows after a kick.
  std::string errorMessage;

  bool Online() const;

  // After a successful login; `error` leaves the error window in front.
  void OnLogin(bool error);
  // The presence service turned the player away: offline, the reason shown, the saved
  // login kept.
  void ForceLogout(std::string message);
  // Before quitting or forgetting the account; `forgetLogin` empties the saved login.
  void TryLogout(bool forgetLogin);
  // The logout button asks first; a confirmed logout forgets the saved login.
  void Logout();
  void ChangeCredits(int oldCredits, int newCredits);
  // Each frame the credits follow the logged-in player's balance, counting up (or down) to it
  // whenever it changes: after a purchase, a reward.
  // "Logged in as" and the account, in the current language; nothing while offline.
  void RefreshAccountText();
  bool CountingCredits() const { return counting_; }

  void Update(float deltaTime) override;

 private:
  void FollowBalance();

  void GoOffline();

  bool counting_ = false;
  float shown_ = 0, step_ = 0;
  int target_ = 0;
};

}  // namespace menu
