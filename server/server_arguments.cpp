#include "server/server_arguments.h"

#include "engine/log.h"

namespace server {

std::map<std::string, std::string> ParseArguments(int argc, const char* const* argv) {
  std::map<std::string, std::string> arguments;
  for (int index = 1; index < argc; ++index) {
    std::string argument = argv[index];
    if (argument.size() < 2 || argument[0] != '-') {
      engine::Log::Warning("Ignoring argument " + argument);
      continue;
    }
    auto equals = argument.find('=');
    std::string key = argument.substr(1, equals == std::string::npos ? std::string::npos : equals - 1);
    arguments[key] = equals == std::string::npos ? "" : argument.substr(equals + 1);
  }
  return arguments;
}

}  // namespace server
