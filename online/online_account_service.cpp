/*
 * Joins foundation's account interface to the web service, the shared OnlineInfo and the rewards
 * panel. Login waits for the service, then fills OnlineInfo, which the later online and solo
 * queries read. Gains of a networked match wait here until they are shown or the menu returns.
 */
#include "online/online_account_service.h"

#include <memory>

#include "online/change_credits_ui.h"
#include "online/online_info.h"
#include "online/zarkol_api.h"

namespace online {

void OnlineAccountService::Install() { foundation::OnlineAccount::SetCurrent(std::make_shared<OnlineAccountService>()); }

bool OnlineAccountService::IsOnline() const {
  OnlineInfo* info = OnlineInfo::Instance();
  return info && info->Online;
}

std::optional<foundation::OnlineAccount::Session> OnlineAccountService::CurrentSession() const {
  const ZarkolAPI* api = ZarkolAPI::Instance();
  // A session needs both the online mark and a token; either alone gives none.
  if (!IsOnline() || !api || api->Token().empty()) return std::nullopt;
  return Session{api->LoginName(), api->Token()};
}

engine::Routine OnlineAccountService::Login(std::string username, std::string password, bool& succeeded) {
  // Cleared first, so each early return below reads as a failed login.
  succeeded = false;
  ZarkolAPI* api = ZarkolAPI::Instance();
  if (!api) co_return;
  engine::Routine login = api->Login(username, password);
  co_await login;
  // Both objects are looked up after the wait, since a pointer taken before it may no longer hold.
  api = ZarkolAPI::Instance();
  OnlineInfo* info = OnlineInfo::Instance();
  if (!api || !info || !api->LoginResponse() || !api->LoginResponse()->success) co_return;
  info->LoggedIn(username, password, api->LoginResponse()->message);
  if (!api->ShopItems()) api->StartRoutine(api->GetShop());
  if (!api->Motd()) api->StartRoutine(api->GetNews());
  succeeded = true;
}

void OnlineAccountService::ReturnedToMenu() {
  if (OnlineInfo* info = OnlineInfo::Instance()) info->PlayingSolo = false;
  gains_.reset();
}

bool OnlineAccountService::PlayingSolo() const {
  OnlineInfo* info = OnlineInfo::Instance();
  return info && info->PlayingSolo;
}

engine::Routine OnlineAccountService::GiveCredits() { co_await ChangeCreditsUI::Create().GameAgainstBots(); }

}  // namespace online

namespace online {

engine::Routine OnlineAccountService::ShowOnlineGains() {
  if (!gains_) co_return;
  const net::EndGameData gains = *gains_;
  // Emptied before the panel runs, so a second call during the count finds nothing to show again.
  gains_.reset();
  co_await ChangeCreditsUI::Create().GameAgainstPeople(gains.formerExp, gains.currentExp, gains.credits);
}

}  // namespace online
