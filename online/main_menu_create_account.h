#pragma once
// The registration panel's controller: the four fields, the local checks, the request and
// its outcome. Registration does not log in: after success the login panel opens with the
// new account's name filled in.
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "online/main_menu_login.h"

namespace online {

class MainMenuCreateAccount : public engine::Behaviour {
 public:
  std::string username;
  std::string email;
  std::string password;
  std::string confirmation;
  engine::Handle<MainMenuLogin> login;
  // Set by the menu: opens the login panel.
  std::function<void()> openLogin;

  // A translation key: the outcome of the last attempt, empty when there was none.
  const std::string& Message() const { return message_; }
  bool Loading() const { return loading_; }

  void Open();
  void CreateAccount();

 private:
  engine::Routine Register();
  void Fail(std::string message);

  bool loading_ = false;
  std::string message_;
};

}  // namespace online
