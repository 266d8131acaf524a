#pragma once
// The dedicated server's program arguments, "-key=value", kept for the server's settings.
#include <map>
#include <string>

namespace server {

// Keys without the leading "-"; a flag without "=" has an empty value. Anything else is
// logged and skipped.
std::map<std::string, std::string> ParseArguments(int argc, const char* const* argv);

}  // namespace server
