#pragma once
// The game's side of the web API, as the tests call it.
#include <string>

#include <httplib.h>

#include "services/account/records.h"
#include "tests/services/account/support/running_service.h"

namespace account::testing {

inline httplib::Result Post(httplib::SSLClient& client, const std::string& endpoint, const std::string& body,
                            const std::string& token = {}, const std::string& key = API_KEY) {
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("token", token);
  return client.Post(Url(endpoint, key).c_str(), headers, body, "application/json");
}

template <JsonRecord T>
httplib::Result Post(httplib::SSLClient& client, const std::string& endpoint, const T& record,
                     const std::string& token = {}, const std::string& key = API_KEY) {
  return Post(client, endpoint, ToJsonText(record), token, key);
}

// The answer's body as a record; an empty record when there was no answer.
template <JsonRecord T>
T Read(const httplib::Result& result) {
  if (!result) return {};
  return ParseRecord<T>(result->body);
}

struct LoggedIn {
  Response answer;
  std::string token;  // the header the game sends back: account, "&", token
};

inline Response Register(httplib::SSLClient& client, const std::string& name, const std::string& password = "secret",
                         const std::string& email = "tank@example.com") {
  return Read<Response>(Post(client, "newaccount", APINewAccount{name, password, email}));
}

inline LoggedIn LogIn(httplib::SSLClient& client, const std::string& name, const std::string& password = "secret") {
  const auto result = Post(client, "login", APIAccount{name, password});
  if (!result) return {};
  // As the game reads it: a successful answer's message is the profile, not a text.
  const auto body = nlohmann::json::parse(result->body);
  const auto message = body.value("message", nlohmann::json());
  Response answer{body.value("success", false), message.is_string() ? message.get<std::string>() : ""};
  return {answer, name + "&" + result->get_header_value("token")};
}

}  // namespace account::testing
