/*
 * Runs one purchase as a coroutine and copies the accepted answer into the player's state. Until
 * then the refusal holds an error key, so each early return already reports a failure.
 */
#include "online/tank_purchase.h"

#include <algorithm>
#include <charconv>

#include "engine/log.h"
#include "online/online_info.h"
#include "online/zarkol_api.h"

namespace online {

// The caller's refusal string must outlive the routine, which writes to it after the wait.
engine::Routine BuyTank(std::string id, std::string& refusal) {
  refusal = "Messages.InternalServerError";
  ZarkolAPI* api = ZarkolAPI::Instance();
  if (!api) co_return;
  engine::Routine purchase = api->Purchase(id);
  co_await purchase;
  // Looked up again, since the instance may have changed during the wait.
  api = ZarkolAPI::Instance();
  OnlineInfo* info = OnlineInfo::Instance();
  const Response* answer = api && api->PurchaseResponse() ? &*api->PurchaseResponse() : nullptr;
  if (!answer || !info) co_return;
  if (!answer->success) {
    refusal = answer->message.empty() ? "Messages.InternalServerError" : answer->message;
    co_return;
  }
  int balance = 0;
  const char* end = answer->message.data() + answer->message.size();
  auto [at, error] = std::from_chars(answer->message.data(), end, balance);
  // The whole message must be a number: 120 passes, while 120x stops before the end and is
  // refused.
  if (error != std::errc() || at != end || balance < 0) {
    engine::Log::Error("The balance after a purchase is not a number: " + answer->message);
    co_return;
  }
  refusal.clear();
  info->PlayerInfo.Credits = balance;
  std::vector<std::string>& tanks = info->PlayerInfo.Tanks;
  if (std::find(tanks.begin(), tanks.end(), id) == tanks.end()) tanks.push_back(id);
}

}  // namespace online
