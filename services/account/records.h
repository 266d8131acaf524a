#pragma once
// The web API's records and their JSON (webapi/), by their own names in the service.
#include "webapi/record_json.h"

namespace account {

using namespace webapi;

}  // namespace account
