#pragma once
// The dedicated server's program arguments: "-key=value" each, for the settings it hosts
// with. Keys: port, name, id, ip, debug, timescale (to let tests run a match faster), and the
// account service it publishes itself to: service, serverkey and certificate, or settings, a
// JSON file holding them (AWS_API_WEBSITE, SERVER_KEY, API_CERTIFICATE), which keeps the key
// out of the process list. Later arguments win.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/network_constants.h"
#include "net/result.h"

namespace server {

struct ServerSettings {
  std::uint16_t port = foundation::NetworkConstants::GAME_PORT;
  std::string name{foundation::NetworkConstants::SERVER_NAME};
  std::string id = "Local Server";
  // The address announced in the server list; empty: none given.
  std::string ip;
  // Logs traffic statistics every minute.
  bool debug = false;
  float timeScale = 1;
  // The account service: host and port, the servers' key, and the Base64 of the DER
  // certificate it must present. All three or none (unpublished).
  std::string service, serverKey, certificate;

  bool Publishes() const { return !service.empty(); }

  bool operator==(const ServerSettings&) const = default;
};

// The key: the text after the leading character up to the first "=".
std::string GetArgKey(std::string_view argument);
// The value: the text after the first "=", with every carriage return removed (launch
// scripts written on Windows leave one at the end of the line).
std::string GetArgValue(std::string_view argument);

// The settings, or a message naming the first argument that is malformed, has an unknown key
// or a value out of range. `arguments` excludes the program's name.
net::Result<ServerSettings> ParseArguments(const std::vector<std::string>& arguments);

}  // namespace server
