/*
 * Reads versions into lists of numbers and lets a client in when its list does not sort before the
 * server's.
 */
#include "net/session/client_version.h"

#include <algorithm>
#include <charconv>

namespace net {

std::optional<std::vector<int>> ClientVersion::Parse(std::string_view version) {
  std::vector<int> parts;
  for (;;) {
    const std::size_t dot = version.find('.');
    const std::string_view part = version.substr(0, dot);
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // A minus sign is refused by hand because from_chars accepts one. "1..2", "1.2a" and a part
    // too large for int fail here too.
    if (part.empty() || part.front() == '-' || error != std::errc() || end != part.data() + part.size()) {
      return std::nullopt;
    }
    parts.push_back(value);
    if (dot == std::string_view::npos) return parts;
    version.remove_prefix(dot + 1);
  }
}

bool ClientVersion::Accepted(std::string_view client, std::string_view server) {
  const auto clientParts = Parse(client);
  const auto serverParts = Parse(server);
  if (!clientParts || !serverParts) return false;
  // A list that is a prefix of the other sorts first, so client "1.2" is refused by server
  // "1.2.0".
  return !std::lexicographical_compare(clientParts->begin(), clientParts->end(), serverParts->begin(),
                                       serverParts->end());
}

}  // namespace net
