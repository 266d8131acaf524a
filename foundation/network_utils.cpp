/*
 * Finds an IPv4 address of this device, tells whether an address lies in a private range, and
 * splits typed text into host and port. GetIP asks the resolver about the device's own name first
 * and walks the network interfaces only when that yields nothing. ParseEndpoint trims the text,
 * cuts the port off at the last colon and then checks the rest as a host name. It looks nothing
 * up, so success means that the form is right, not that the host exists.
 */
#include "foundation/network_utils.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <unistd.h>

#include <charconv>
#include <vector>

#include "foundation/network_constants.h"

namespace foundation {
namespace {

constexpr const char* INVALID_ADDRESS = "Messages.InvalidAddress";
constexpr const char* INVALID_PORT = "Messages.InvalidPort";
// The longest host name the resolver takes.
constexpr std::size_t MAX_HOST_LENGTH = 253;

// A lenient reading without a check of count or range: "10..5" gives {10, 5} and "192.168.x.1"
// gives {192, 168}.
std::vector<int> DottedParts(std::string_view address) {
  std::vector<int> parts;
  while (!address.empty()) {
    std::size_t dot = address.find('.');
    std::string_view part = address.substr(0, dot);
    int value = 0;
    // Empty parts are dropped; a part that is no number ends the reading.
    if (!part.empty()) {
      auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
      // from_chars reads "16a" as 16, so the end is compared too.
      if (error != std::errc() || end != part.data() + part.size()) break;
      parts.push_back(value);
    }
    // Without this exit dot + 1 would wrap to 0, nothing would be removed and the loop would never
    // end.
    if (dot == std::string_view::npos) break;
    address.remove_prefix(dot + 1);
  }
  return parts;
}

bool IsHostNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Labels of letters, digits and hyphens between dots, none starting or ending with a hyphen.
bool IsHostName(std::string_view host) {
  if (host.empty() || host.size() > MAX_HOST_LENGTH || host.front() == '.' || host.back() == '.') return false;
  for (std::size_t i = 0; i < host.size(); ++i) {
    char c = host[i];
    if (!IsHostNameCharacter(c)) return false;
    // The tests for the first and last index come first, so that neither neighbour is read outside
    // the text.
    bool labelEdge = i == 0 || i + 1 == host.size() || host[i - 1] == '.' || host[i + 1] == '.';
    if ((c == '-' && labelEdge) || (c == '.' && host[i - 1] == '.')) return false;
  }
  // All digits and dots: meant as an IPv4 address, so it must be a well-formed one.
  if (host.find_first_not_of("0123456789.") == std::string_view::npos) {
    in_addr address{};
    return inet_pton(AF_INET, std::string(host).c_str(), &address) == 1;
  }
  return true;
}

std::string_view Trim(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t\r\n");
  // Blank text has to leave here, as substr throws when it starts at npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The cast holds only for AF_INET addresses; both callers see to that before calling.
std::string Dotted(const sockaddr* address) {
  char text[INET_ADDRSTRLEN] = {};
  const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
  if (!inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text)) return "";
  return text;
}

bool IsLoopback(const sockaddr* address) {
  return (ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr) >> 24) == 127;
}

// The first address the host name resolves to, loopback excepted: many systems map their own
// name to 127.0.1.1, which no other device can reach.
std::string ResolvedAddress() {
  // The zeroed last byte is kept from gethostname, so a cut-off name still ends.
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return "";
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (getaddrinfo(name, nullptr, &hints, &found) != 0) return "";
  std::string address;
  for (addrinfo* entry = found; entry && address.empty(); entry = entry->ai_next)
    if (entry->ai_addr && !IsLoopback(entry->ai_addr)) address = Dotted(entry->ai_addr);
  freeaddrinfo(found);
  return address;
}

// The first IPv4 address of a network interface that is up, loopback excepted.
std::string InterfaceAddress() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return "";
  std::string address;
  // An interface may have no address at all, so null is tested before the family, and the family
  // before the IPv4 casts.
  for (ifaddrs* entry = interfaces; entry && address.empty(); entry = entry->ifa_next)
    if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET && (entry->ifa_flags & IFF_UP) &&
        !IsLoopback(entry->ifa_addr))
      address = Dotted(entry->ifa_addr);
  freeifaddrs(interfaces);
  return address;
}

}  // namespace

std::string NetworkUtils::GetIP() {
  std::string address = ResolvedAddress();
  return address.empty() ? InterfaceAddress() : address;
}

bool NetworkUtils::IsPrivateIP(std::string_view address) {
  std::vector<int> parts = DottedParts(address);
  if (parts.empty()) return false;
  if (parts[0] == 10) return true;
  if (parts.size() < 2) return false;
  return (parts[0] == 192 && parts[1] == 168) || (parts[0] == 172 && parts[1] >= 16 && parts[1] <= 31);
}

net::Result<Endpoint> NetworkUtils::ParseEndpoint(std::string_view text) {
  text = Trim(text);
  Endpoint endpoint{std::string(text), static_cast<std::uint16_t>(NetworkConstants::GAME_PORT)};
  if (std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    std::string_view port = text.substr(colon + 1);
    unsigned value = 0;
    auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The range is checked before the narrowing to 16 bits, where 70000 would turn into 4464.
    // "host:" fails as an empty port.
    if (port.empty() || error != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535)
      return net::Result<Endpoint>::Failure(INVALID_PORT);
    endpoint.host = std::string(text.substr(0, colon));
    endpoint.port = static_cast<std::uint16_t>(value);
  }
  // Also refuses an empty host, as in ":9000", and a colon left over from "a:b:80".
  if (!IsHostName(endpoint.host)) return net::Result<Endpoint>::Failure(INVALID_ADDRESS);
  return endpoint;
}

}  // namespace foundation
