#include "online/online_account_service.h"

#include <charconv>
#include <memory>

#include "engine/log.h"
#include "online/online_info.h"
#include "online/zarkol_api.h"

namespace online {

void OnlineAccountService::Install() { foundation::OnlineAccount::SetCurrent(std::make_shared<OnlineAccountService>()); }

bool OnlineAccountService::IsOnline() const {
  OnlineInfo* info = OnlineInfo::Instance();
  return info && info->Online;
}

engine::Routine OnlineAccountService::Login(std::string username, std::string password, bool& succeeded) {
  succeeded = false;
  ZarkolAPI* api = ZarkolAPI::Instance();
  if (!api) co_return;
  engine::Routine login = api->Login(username, password);
  co_await login;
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
}

bool OnlineAccountService::PlayingSolo() const {
  OnlineInfo* info = OnlineInfo::Instance();
  return info && info->PlayingSolo;
}

engine::Routine OnlineAccountService::GiveCredits() {
  ZarkolAPI* api = ZarkolAPI::Instance();
  if (!api) co_return;
  co_await api->FinishGameAgainstBots();
  api = ZarkolAPI::Instance();
  OnlineInfo* info = OnlineInfo::Instance();
  if (!api || !info || !api->PlayVsBotsCredits() || !api->PlayVsBotsCredits()->success) co_return;
  const std::string& balance = api->PlayVsBotsCredits()->message;
  int credits = 0;
  auto [end, error] = std::from_chars(balance.data(), balance.data() + balance.size(), credits);
  if (error != std::errc() || end != balance.data() + balance.size()) {
    engine::Log::Error("The new credit balance is not a number: " + balance);
    co_return;
  }
  info->PlayerInfo.Credits = credits;
}

}  // namespace online
