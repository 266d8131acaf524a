#pragma once
// Whether this process is a dedicated server: no local player and no presentation, so
// effects, pop-ups, sounds and the menu start-up are skipped. The server program sets it,
// with its program arguments, before the first scene loads.
#include <map>
#include <string>

namespace foundation {

struct ServerMode {
  static inline bool dedicated = false;
  // The dedicated server's "-key=value" program arguments, by key.
  static inline std::map<std::string, std::string> arguments;
  static bool IsDedicated() { return dedicated; }
};

}  // namespace foundation
