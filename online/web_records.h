#pragma once
// The account service's records as they travel in JSON: exact member names, written in the
// order listed here. Reading keeps the defaults of absent members and ignores unknown ones;
// a member of the wrong kind makes the whole text malformed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace online {

// Each record names its members once, for writing and reading alike.
#define ZARKOL_RECORD_MEMBERS(...) \
  template <class Self, class Visit> \
  static void Members(Self& self, Visit&& visit) { __VA_ARGS__; }

struct Response {
  bool success = false;
  // On failure a translation key; on success what the request asked for.
  std::string message;
  ZARKOL_RECORD_MEMBERS(visit("success", self.success); visit("message", self.message))
};

struct PlayerInfo {
  std::string Account, Password, Email;
  int MatchesWon = 0, RoundsWon = 0, MatchesPlayed = 0, RoundsPlayed = 0, Shots = 0, Hits = 0, Kills = 0, Deaths = 0,
      DirectHits = 0, Damage = 0, Exp = 0;
  std::int64_t CreationDate = 0, LastLogin = 0;
  bool LoggedOn = false;
  std::vector<std::string> Tanks;
  std::uint8_t TankModel = 1;
  int Elo = 0;
  int Credits = 0;
  std::string InvitedBy;
  ZARKOL_RECORD_MEMBERS(visit("Account", self.Account); visit("Password", self.Password); visit("Email", self.Email);
                        visit("MatchesWon", self.MatchesWon); visit("RoundsWon", self.RoundsWon);
                        visit("MatchesPlayed", self.MatchesPlayed); visit("RoundsPlayed", self.RoundsPlayed);
                        visit("Shots", self.Shots); visit("Hits", self.Hits); visit("Kills", self.Kills);
                        visit("Deaths", self.Deaths); visit("DirectHits", self.DirectHits); visit("Damage", self.Damage);
                        visit("Exp", self.Exp); visit("CreationDate", self.CreationDate);
                        visit("LastLogin", self.LastLogin); visit("LoggedOn", self.LoggedOn); visit("Tanks", self.Tanks);
                        visit("TankModel", self.TankModel); visit("Elo", self.Elo); visit("Credits", self.Credits);
                        visit("InvitedBy", self.InvitedBy))
};

struct APILoginResponse {
  bool success = false;
  PlayerInfo message;
  ZARKOL_RECORD_MEMBERS(visit("success", self.success); visit("message", self.message))
};

struct APIAccount {
  std::string account, password;
  ZARKOL_RECORD_MEMBERS(visit("account", self.account); visit("password", self.password))
};

struct APINewAccount {
  std::string account, password, email;
  ZARKOL_RECORD_MEMBERS(visit("account", self.account); visit("password", self.password); visit("email", self.email))
};

struct APIAccountCredits {
  std::string account;
  int credits = 0;
  ZARKOL_RECORD_MEMBERS(visit("account", self.account); visit("credits", self.credits))
};

struct APIPurchase {
  std::string id;
  ZARKOL_RECORD_MEMBERS(visit("id", self.id))
};

struct APIGameInfo {
  int rounds = 0, roundsWon = 0, players = 0, bots = 0;
  bool won = false;
  int gameTime = 0, ads = 0, suicides = 0;
  ZARKOL_RECORD_MEMBERS(visit("rounds", self.rounds); visit("roundsWon", self.roundsWon);
                        visit("players", self.players); visit("bots", self.bots); visit("won", self.won);
                        visit("gameTime", self.gameTime); visit("ads", self.ads); visit("suicides", self.suicides))
};

struct ServerInfo {
  std::string ServerId, ServerName, ServerAddress;
  int Port = 0, Players = 0, MaxPlayers = 0;
  bool GameStarted = false;
  // Whole seconds since 1970-01-01 00:00 UTC at which the current game started.
  std::int64_t GameStartTime = 0;
  int Round = 0;
  ZARKOL_RECORD_MEMBERS(visit("ServerId", self.ServerId); visit("ServerName", self.ServerName);
                        visit("ServerAddress", self.ServerAddress); visit("Port", self.Port);
                        visit("Players", self.Players); visit("MaxPlayers", self.MaxPlayers);
                        visit("GameStarted", self.GameStarted); visit("GameStartTime", self.GameStartTime);
                        visit("Round", self.Round))
};

struct ServerInfoWrapper {
  std::vector<ServerInfo> ServerList;
  ZARKOL_RECORD_MEMBERS(visit("ServerList", self.ServerList))
};

struct ShopItem {
  enum class ShopAsset : int { Tank = 0 };
  std::string Id;
  ShopAsset AssetType = ShopAsset::Tank;
  std::string AssetPath;
  int Credits = 0;
  ZARKOL_RECORD_MEMBERS(visit("Id", self.Id); visit("AssetType", self.AssetType); visit("AssetPath", self.AssetPath);
                        visit("Credits", self.Credits))
};

struct ShopItemWrapper {
  std::vector<ShopItem> ShopItemList;
  ZARKOL_RECORD_MEMBERS(visit("ShopItemList", self.ShopItemList))
};

#undef ZARKOL_RECORD_MEMBERS

template <class T>
concept WebRecord = requires(T& record) { T::Members(record, [](const char*, auto&) {}); };

namespace detail {

template <class T>
nlohmann::ordered_json Write(const T& value) {
  if constexpr (WebRecord<T>) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    T::Members(value, [&object](const char* name, const auto& member) { object[name] = Write(member); });
    return object;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(value);
  } else if constexpr (requires { value.begin(); } && !std::is_same_v<T, std::string>) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& element : value) array.push_back(Write(element));
    return array;
  } else {
    return value;
  }
}

// Throws nlohmann::json::exception for a member of the wrong kind.
template <class T>
void Read(const nlohmann::json& json, T& value) {
  if constexpr (WebRecord<T>) {
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "a record must be an object", &json);
    T::Members(value, [&json](const char* name, auto& member) {
      auto found = json.find(name);
      if (found != json.end() && !found->is_null()) Read(*found, member);
    });
  } else if constexpr (std::is_enum_v<T>) {
    value = static_cast<T>(json.get<std::underlying_type_t<T>>());
  } else if constexpr (std::is_same_v<T, std::string>) {
    // The login answer's message is a whole profile where other answers carry a text; read
    // as a text, such an object leaves it empty.
    if (!json.is_object()) value = json.get<std::string>();
  } else if constexpr (requires { value.emplace_back(); }) {
    if (!json.is_array()) throw nlohmann::json::type_error::create(302, "a list must be an array", &json);
    value.clear();
    for (const auto& element : json) Read(element, value.emplace_back());
  } else if constexpr (std::is_same_v<T, bool>) {
    value = json.get<bool>();
  } else {
    // Numbers: a text or a flag where a number belongs is malformed, not zero.
    if (!json.is_number()) throw nlohmann::json::type_error::create(302, "a number was expected", &json);
    value = json.get<T>();
  }
}

}  // namespace detail

template <WebRecord T>
std::string ToJsonText(const T& record) {
  return detail::Write(record).dump();
}

// Nothing for text that is not JSON or not this record; `error` then says why.
template <WebRecord T>
std::optional<T> ParseRecord(std::string_view text, std::string* error = nullptr) {
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    if (error) *error = "not JSON";
    return std::nullopt;
  }
  T record;
  try {
    detail::Read(json, record);
  } catch (const nlohmann::json::exception& failure) {
    if (error) *error = failure.what();
    return std::nullopt;
  }
  return record;
}

}  // namespace online
