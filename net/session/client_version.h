#pragma once
// Versions as "major.minor.patch" texts, compared part by part (so 1.10.0 is newer than
// 1.9.9, which reading the digits as one number would get wrong).
#include <optional>
#include <string_view>
#include <vector>

namespace net {

class ClientVersion {
 public:
  ClientVersion() = delete;

  // The numeric parts, none when the text is empty or holds anything but digits and dots.
  static std::optional<std::vector<int>> Parse(std::string_view version);
  // A client of this version may play on a server of that one: not older, and readable.
  static bool Accepted(std::string_view client, std::string_view server);
};

}  // namespace net
