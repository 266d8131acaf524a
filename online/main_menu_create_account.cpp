/*
 * Checks the fields locally, sends the registration as a routine and ends in a message or in the
 * login panel.
 */
#include "online/main_menu_create_account.h"

#include "online/account_form.h"
#include "online/zarkol_api.h"

namespace online {

void MainMenuCreateAccount::Open() {
  loading_ = false;
  message_.clear();
}

void MainMenuCreateAccount::CreateAccount() {
  if (loading_) return;
  // The check yields the first refusal as a message, or nothing when the fields pass, so a bad
  // form costs no request.
  if (auto refusal = AccountForm::Check(username, email, password, confirmation)) {
    Fail(*refusal);
    return;
  }
  loading_ = true;
  message_.clear();
  StartRoutine(Register());
}

void MainMenuCreateAccount::Fail(std::string message) {
  loading_ = false;
  message_ = std::move(message);
}

engine::Routine MainMenuCreateAccount::Register() {
  ZarkolAPI* api = ZarkolAPI::Instance();
  if (!api) co_return;
  engine::Routine registering = api->NewAccount(username, password, email);
  co_await registering;
  // Looked up again because the service object may have gone during the wait.
  api = ZarkolAPI::Instance();
  const auto* answer = api && api->NewAccountResponse() ? &*api->NewAccountResponse() : nullptr;
  if (!answer) {
    Fail(ZarkolAPI::SERVER_UNAVAILABLE);
    co_return;
  }
  if (!answer->success) {
    Fail(answer->message.empty() ? ZarkolAPI::SERVER_UNAVAILABLE : answer->message);
    co_return;
  }
  loading_ = false;
  password.clear();
  confirmation.clear();
  // The panel opens first: MainMenuLogin::Open clears the message that ShowSuccess sets.
  if (openLogin) openLogin();
  if (login) {
    login->account = username;
    login->password.clear();
    login->ShowSuccess("Messages.AccountCreated");
  }
}

}  // namespace online
