/*
 * Keeps the main menu's account line and credits text in step with OnlineInfo, which holds the
 * login state and the balance. A login sets the texts at once; after that Update notices a changed
 * balance and counts the shown number towards it. Logout and ForceLogout both end in the offline
 * state through GoOffline.
 */
#include "menu/main_menu_account.h"

#include <cmath>

#include "engine/time.h"
#include "foundation/game_info.h"
#include "menu/invisible_main_menu.h"
#include "menu/translate.h"
#include "online/online_info.h"
#include "online/zarkol_api.h"

namespace menu {

bool MainMenuAccount::Online() const {
  online::OnlineInfo* info = online::OnlineInfo::Instance();
  return info && info->Online;
}

void MainMenuAccount::OnLogin(bool error) {
  online::OnlineInfo* info = online::OnlineInfo::Instance();
  if (!info) return;
  info->Online = true;
  if (!error && menu) menu->OpenMainMenu();
  RefreshAccountText();
  creditsText = std::to_string(info->PlayerInfo.Credits);
  target_ = info->PlayerInfo.Credits;
  counting_ = false;
}

void MainMenuAccount::RefreshAccountText() {
  online::OnlineInfo* info = online::OnlineInfo::Instance();
  if (!info || !info->Online) return;
  Translate* translate = Translate::Instance();
  accountText = (translate ? translate->GetProperty("Menu.LoggedAs") : std::string()) + " " + info->PlayerInfo.Account;
}

void MainMenuAccount::GoOffline() {
  if (online::OnlineInfo* info = online::OnlineInfo::Instance()) info->Online = false;
  accountText.clear();
  creditsText = "0";
  target_ = 0;
  counting_ = false;
  if (menu) menu->OpenMainMenu();
}

void MainMenuAccount::ForceLogout(std::string message) {
  GoOffline();
  errorMessage = std::move(message);
  // GoOffline opens the main menu, so the error panel has to be opened after it to stay in view.
  if (menu) menu->OpenAccountError();
}

void MainMenuAccount::TryLogout(bool forgetLogin) {
  if (!forgetLogin) return;
  foundation::GameConfig& config = foundation::GameInfo::gameConfig;
  config.username.clear();
  config.password.clear();
  config.StoreConfig();
}

void MainMenuAccount::Logout() {
  // The token is given back, so it stops working at once rather than when it expires.
  if (online::ZarkolAPI* api = online::ZarkolAPI::Instance(); api && Online()) api->StartRoutine(api->Logout());
  TryLogout(true);
  // Comes last because the request above is made only while Online() still holds.
  GoOffline();
}

void MainMenuAccount::ChangeCredits(int oldCredits, int newCredits) {
  shown_ = static_cast<float>(oldCredits);
  target_ = newCredits;
  // One frame's share of the difference, fixed for the whole count: from 100 to 200 at 0.02
  // seconds a frame the step is 2, which takes 50 frames or about a second. A step of zero shows
  // the new amount at once.
  step_ = static_cast<float>(engine::Time::deltaTime) * static_cast<float>(newCredits - oldCredits);
  counting_ = step_ != 0;
  creditsText = std::to_string(counting_ ? oldCredits : newCredits);
}

void MainMenuAccount::FollowBalance() {
  online::OnlineInfo* info = online::OnlineInfo::Instance();
  if (info && info->Online && info->PlayerInfo.Credits != target_) ChangeCredits(target_, info->PlayerInfo.Credits);
}

void MainMenuAccount::Update(float) {
  // A balance that changes during a count is picked up only after it ends, starting from the
  // target just reached.
  if (!counting_) return FollowBalance();
  shown_ += step_;
  // The comparison turns with the step's sign. The last step may pass the target, so the final
  // text is taken from target_ itself.
  bool reached = step_ > 0 ? shown_ >= static_cast<float>(target_) : shown_ <= static_cast<float>(target_);
  if (reached) {
    counting_ = false;
    creditsText = std::to_string(target_);
  } else {
    creditsText = std::to_string(static_cast<int>(std::floor(shown_)));
  }
}

}  // namespace menu
