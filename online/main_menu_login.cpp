/*
 * Runs one login at a time through the installed OnlineAccount and shows how it ended. A success
 * stores the account and then calls the menu; a failure shows the service's own refusal if it gave
 * one.
 */
#include "online/main_menu_login.h"

#include "foundation/game_info.h"
#include "foundation/online_account.h"
#include "online/zarkol_api.h"

namespace online {

void MainMenuLogin::Open() {
  loading_ = false;
  success_ = false;
  message_.clear();
}

void MainMenuLogin::Login() {
  if (!CanLogin()) return;
  loading_ = true;
  message_.clear();
  // The routine works on copies, so typing during the request does not change which account is
  // stored.
  StartRoutine(LoginRoutine(account, password));
}

void MainMenuLogin::FailLogin(std::string message) {
  loading_ = false;
  success_ = false;
  message_ = std::move(message);
}

void MainMenuLogin::ShowSuccess(std::string message) {
  success_ = true;
  message_ = std::move(message);
}

engine::Routine MainMenuLogin::LoginRoutine(std::string name, std::string secret) {
  auto service = foundation::OnlineAccount::Current();
  bool succeeded = false;
  if (service) {
    // The login writes its result into this routine's local, which stays alive because the login
    // is awaited here.
    engine::Routine login = service->Login(name, secret, succeeded);
    co_await login;
  }
  if (succeeded) {
    loading_ = false;
    foundation::GameConfig& config = foundation::GameInfo::gameConfig;
    config.username = name;
    config.password = secret;
    config.StoreConfig();
    password.clear();
    if (loggedIn) loggedIn();
    co_return;
  }
  ZarkolAPI* api = ZarkolAPI::Instance();
  const auto* refusal = api && api->LoginResponseError() ? &*api->LoginResponseError() : nullptr;
  FailLogin(refusal && !refusal->message.empty() ? refusal->message : ZarkolAPI::SERVER_UNAVAILABLE);
}

}  // namespace online
