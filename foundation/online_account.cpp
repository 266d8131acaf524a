/*
 * Keeps the installed account in one shared slot; callers get shared ownership, or null while none
 * is installed.
 */
#include "foundation/online_account.h"

namespace foundation {

namespace {
std::shared_ptr<OnlineAccount> installed;
}

std::shared_ptr<OnlineAccount> OnlineAccount::Current() { return installed; }

void OnlineAccount::SetCurrent(std::shared_ptr<OnlineAccount> account) { installed = std::move(account); }

}  // namespace foundation
