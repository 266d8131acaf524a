#pragma once
// The account service's records as they travel in JSON (webapi/), by their own names in the
// game's client.
#include "webapi/record_json.h"

namespace online {

using namespace webapi;

}  // namespace online
