#pragma once
// Buying a tank model from the account service's store: the service decides, and answers with
// the new balance, which the logged-in player's state takes at once (the menu's credits
// follow it) together with the tank.
#include <string>

#include "engine/routine.h"

namespace online {

// `refusal` is empty after a purchase, else the translation key of the reason.
engine::Routine BuyTank(std::string id, std::string& refusal);

}  // namespace online
