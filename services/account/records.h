#pragma once
// The web API's records and their JSON (webapi/), under the service's own names.
#include "webapi/record_json.h"

namespace account {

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

using webapi::JsonRecord;
using webapi::ParseRecord;
using webapi::RecordError;
using webapi::ToJsonText;

}  // namespace account
