/*
 * Counts failed logins in two tables, by account and by address, each entry a fixed window that
 * opens with its first failure. Allowed only asks, so the caller must report the outcome through
 * Failed or Succeeded. These three take the mutex; Blocked and Count expect it to be held already.
 */
#include "services/account/login_limiter.h"

#include <iterator>

namespace account {
namespace {

// Past this many remembered names, expired windows are dropped, so a flood of made-up
// account names cannot grow the tables without end.
constexpr std::size_t PRUNE_ABOVE = 10000;

}  // namespace

LoginLimiter::LoginLimiter(Clock clock, LoginLimits limits) : clock_(std::move(clock)), limits_(limits) {}

bool LoginLimiter::Allowed(const std::string& account, const std::string& address) {
  std::lock_guard lock(mutex_);
  const std::int64_t now = clock_();
  return !Blocked(accounts_, account, limits_.failuresPerAccount, now) &&
         !Blocked(addresses_, address, limits_.failuresPerAddress, now);
}

void LoginLimiter::Failed(const std::string& account, const std::string& address) {
  std::lock_guard lock(mutex_);
  const std::int64_t now = clock_();
  Count(accounts_, account, now);
  Count(addresses_, address, now);
}

// Only the account's count is cleared: one good login must not wipe out the failures its address
// made on other accounts.
void LoginLimiter::Succeeded(const std::string& account) {
  std::lock_guard lock(mutex_);
  accounts_.erase(account);
}

// With the default limits, five failures from second 1000 on block the account until 1900, when
// the window is dropped; later failures do not extend it.
bool LoginLimiter::Blocked(Windows& windows, const std::string& key, int limit, std::int64_t now) {
  const auto found = windows.find(key);
  if (found == windows.end()) return false;
  if (now - found->second.start >= limits_.windowSeconds) {
    windows.erase(found);
    return false;
  }
  return found->second.failures >= limit;
}

void LoginLimiter::Count(Windows& windows, const std::string& key, std::int64_t now) {
  if (windows.size() > PRUNE_ABOVE) {
    for (auto it = windows.begin(); it != windows.end();)
      it = now - it->second.start >= limits_.windowSeconds ? windows.erase(it) : std::next(it);
  }
  Window& window = windows[key];
  // A new entry has no failures yet, so it starts its window here just as an expired one does.
  if (window.failures == 0 || now - window.start >= limits_.windowSeconds) window = {now, 0};
  ++window.failures;
}

}  // namespace account
