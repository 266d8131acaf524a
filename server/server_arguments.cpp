/*
 * Turns "-key=value" arguments into ServerSettings through a table that maps each key to a
 * function. That function checks the value and writes it into the settings, returning an empty
 * text, or a description of a good value that ParseArguments builds into its error message.
 * Arguments are applied in order and parsing stops at the first bad one. The account service's
 * three values are checked together after the loop, since they may come from separate arguments or
 * from a settings file.
 */
#include "server/server_arguments.h"

#include <arpa/inet.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

namespace server {
namespace {

// Faster runs than this leave the physics too few steps per shot to stay believable.
constexpr float MAX_TIME_SCALE = 100;
// Names and identifiers travel with a one-byte length.
constexpr std::size_t MAX_TEXT_BYTES = 255;

// The whole text must be the number: "80x", " 80", "+80" and an empty text all fail, and so does a
// value too large for the type.
template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Each returns an empty text when the value is good, else what a good value looks like.
using Apply = std::function<std::string(const std::string& value, ServerSettings& settings)>;

std::string ApplyPort(const std::string& value, ServerSettings& settings) {
  unsigned port = 0;
  // The range is checked before narrowing to 16 bits, where 70000 would turn into 4464. A minus
  // sign already fails to parse as unsigned.
  if (!ParseNumber(value, port) || port < 1 || port > 65535) return "a port number from 1 to 65535";
  settings.port = static_cast<std::uint16_t>(port);
  return "";
}

// The limit counts bytes, not characters, so a name with accented letters in UTF-8 reaches it
// sooner.
std::string ApplyText(const std::string& value, std::string& field) {
  if (value.empty() || value.size() > MAX_TEXT_BYTES) return "a text of 1 to 255 bytes";
  field = value;
  return "";
}

// The parsed address serves as a check and is dropped; the settings keep the text. A host name is
// refused.
std::string ApplyIp(const std::string& value, ServerSettings& settings) {
  in_addr address{};
  if (inet_pton(AF_INET, value.c_str(), &address) != 1) return "an IPv4 address such as 192.168.1.20";
  settings.ip = value;
  return "";
}

std::string ApplyDebug(const std::string& value, ServerSettings& settings) {
  if (value == "true" || value == "1") settings.debug = true;
  else if (value == "false" || value == "0") settings.debug = false;
  else return "true, false, 1 or 0";
  return "";
}

std::string ApplyTimeScale(const std::string& value, ServerSettings& settings) {
  // from_chars also reads "inf" and "nan". NaN would slip past both range comparisons, as each is
  // false for it, so isfinite has to stay.
  float scale = 0;
  // Zero would stop the clock, and the match with it.
  if (!ParseNumber(value, scale) || !std::isfinite(scale) || scale <= 0 || scale > MAX_TIME_SCALE)
    return "a number above 0 and at most 100";
  settings.timeScale = scale;
  return "";
}

// Has no 255-byte limit, which a certificate in Base64 would commonly exceed.
std::string ApplySecret(const std::string& value, std::string& field) {
  if (value.empty()) return "a value";
  field = value;
  return "";
}

std::string ApplySettingsFile(const std::string& value, ServerSettings& settings) {
  std::ifstream file(value);
  std::stringstream text;
  text << file.rdbuf();
  // Parsing without exceptions yields a discarded value for bad or empty text, which is no object
  // and so fails the check below, as does a file that could not be opened.
  const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
  if (!file || !json.is_object()) return "a readable JSON file";
  for (const auto& [member, field] : {std::pair{"AWS_API_WEBSITE", &settings.service},
                                      std::pair{"SERVER_KEY", &settings.serverKey},
                                      std::pair{"API_CERTIFICATE", &settings.certificate}}) {
    const auto found = json.find(member);
    // An absent member leaves its field alone, so the file can supply some of the values and other
    // arguments the rest. Other members of the file are ignored.
    if (found == json.end()) continue;
    if (!found->is_string() || found->get<std::string>().empty())
      return std::string("a text for ") + member + " in the JSON file";
    *field = found->get<std::string>();
  }
  return "";
}

// Built once, on the first call. The lambdas pick the field for the checks that several keys
// share.
const std::map<std::string, Apply, std::less<>>& Keys() {
  static const std::map<std::string, Apply, std::less<>> keys{
      {"port", ApplyPort},
      {"name", [](const std::string& value, ServerSettings& settings) { return ApplyText(value, settings.name); }},
      {"id", [](const std::string& value, ServerSettings& settings) { return ApplyText(value, settings.id); }},
      {"ip", ApplyIp},
      {"debug", ApplyDebug},
      {"timescale", ApplyTimeScale},
      {"service", [](const std::string& value, ServerSettings& settings) { return ApplyText(value, settings.service); }},
      {"serverkey",
       [](const std::string& value, ServerSettings& settings) { return ApplySecret(value, settings.serverKey); }},
      {"certificate",
       [](const std::string& value, ServerSettings& settings) { return ApplySecret(value, settings.certificate); }},
      {"settings", ApplySettingsFile},
  };
  return keys;
}

}  // namespace

// "-port=7777" gives "port". Without "=" the count is far beyond the end and substr cuts it to the
// rest of the text.
std::string GetArgKey(std::string_view argument) {
  if (argument.empty()) return "";
  return std::string(argument.substr(1, argument.find('=') - 1));
}

// Splitting at the first "=" keeps later ones in the value: "-name=a=b" gives "a=b", and the "="
// padding at the end of a Base64 certificate survives.
std::string GetArgValue(std::string_view argument) {
  std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos) return "";
  std::string value(argument.substr(equals + 1));
  std::erase(value, '\r');
  return value;
}

net::Result<ServerSettings> ParseArguments(const std::vector<std::string>& arguments) {
  ServerSettings settings;
  for (const std::string& argument : arguments) {
    if (argument.size() < 2 || argument[0] != '-' || argument.find('=') == std::string::npos)
      return net::Result<ServerSettings>::Failure("Arguments take the form -key=value: " + argument);
    std::string key = GetArgKey(argument);
    auto found = Keys().find(key);
    if (found == Keys().end())
      return net::Result<ServerSettings>::Failure("Unknown argument " + argument +
                                                  "; the keys are port, name, id, ip, debug, timescale, service, "
                                                  "serverkey, certificate and settings");
    std::string expected = found->second(GetArgValue(argument), settings);
    if (!expected.empty()) return net::Result<ServerSettings>::Failure("-" + key + " needs " + expected + ": " + argument);
  }
  // Each comparison counts as 0 or 1. A service and key without a certificate make 2, which is
  // refused, while 0 means unpublished and 3 is complete.
  const int given = !settings.service.empty() + !settings.serverKey.empty() + !settings.certificate.empty();
  if (given != 0 && given != 3)
    return net::Result<ServerSettings>::Failure(
        "Publishing needs the service, its server key and its certificate together (-service, -serverkey and "
        "-certificate, or AWS_API_WEBSITE, SERVER_KEY and API_CERTIFICATE in -settings)");
  return settings;
}

}  // namespace server
