#pragma once
// The login panel's controller: the account and password fields, the login button and its
// loading sign, and the line that tells how a login ended. On success the account is
// saved so the next start logs in by itself, and the menu is told.
#include <functional>
#include <string>

#include "engine/behaviour.h"

namespace online {

class MainMenuLogin : public engine::Behaviour {
 public:
  std::string account;
  std::string password;
  // Set by the menu: what follows a successful login.
  std::function<void()> loggedIn;

  // A translation key: why the last login failed, or a success to tell (a new account);
  // empty when there is nothing to tell.
  const std::string& Message() const { return message_; }
  bool MessageIsSuccess() const { return success_; }
  bool Loading() const { return loading_; }
  bool CanLogin() const { return !loading_ && !account.empty() && !password.empty(); }

  // The panel opens: the button usable, the loading sign hidden and no old message shown.
  void Open();
  void Login();
  void FailLogin(std::string message);
  void ShowSuccess(std::string message);

 private:
  engine::Routine LoginRoutine(std::string account, std::string password);

  bool loading_ = false;
  bool success_ = false;
  std::string message_;
};

}  // namespace online
