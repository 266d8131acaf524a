#pragma once
// The account service's records as they travel in JSON (webapi/), under the game's names.
#include "webapi/record_json.h"

namespace online {

using webapi::APIAccount;
using webapi::APIAccountCredits;
using webapi::APIGameInfo;
using webapi::APILoginResponse;
using webapi::APINewAccount;
using webapi::APIPurchase;
using webapi::PlayerInfo;
using webapi::Response;
using webapi::ServerInfo;
using webapi::ServerInfoWrapper;
using webapi::ShopItem;
using webapi::ShopItemWrapper;

using webapi::ToJsonText;
using webapi::TryParseRecord;

}  // namespace online
