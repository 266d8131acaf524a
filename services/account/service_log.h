#pragma once
// The service's diagnostic lines on standard error, one per event, stamped with UTC time.
// Nothing secret is ever passed here: no password, token or key.
#include <string_view>

namespace account::log {

void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);

}  // namespace account::log
