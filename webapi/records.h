#pragma once
// The account service's web API records, shared by the game's client and the service: each
// member listed once, in wire order, with its wire name (case included). record_json.h writes
// and reads them through these lists.
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace webapi {

// The general answer: on failure `message` is a translation key of the game; on success what
// the request asked for.
struct Response {
  bool success = false;
  std::string message;
};

// An account's record: the profile, and the figures a dedicated server reports of a match.
struct PlayerInfo {
  std::string Account, Password, Email;
  int MatchesWon = 0, RoundsWon = 0, MatchesPlayed = 0, RoundsPlayed = 0, Shots = 0, Hits = 0,
      Kills = 0, Deaths = 0, DirectHits = 0, Damage = 0, Exp = 0;
  std::int64_t CreationDate = 0, LastLogin = 0;
  bool LoggedOn = false;
  std::vector<std::string> Tanks;
  std::uint8_t TankModel = 1;
  int Elo = 0;
  int Credits = 0;
  std::string InvitedBy;
};

struct APILoginResponse {
  bool success = false;
  PlayerInfo message;
};

struct APIAccount {
  std::string account, password;
};

struct APINewAccount {
  std::string account, password, email;
};

struct APIAccountCredits {
  std::string account;
  int credits = 0;
};

struct APIPurchase {
  std::string id;
};

// A dedicated server asks whether a player's client owns the account it is named after: the
// login token the client handed it, a secret it keeps for this question only.
struct APIAccountToken {
  std::string account, token;
};

struct APIGameInfo {
  int rounds = 0, roundsWon = 0, players = 0, bots = 0;
  bool won = false;
  int gameTime = 0, ads = 0, suicides = 0;
};

struct ServerInfo {
  std::string ServerId, ServerName, ServerAddress;
  int Port = 0, Players = 0, MaxPlayers = 0;
  bool GameStarted = false;
  // Whole seconds since 1970-01-01 00:00 UTC at which the current game started.
  std::int64_t GameStartTime = 0;
  int Round = 0;
};

struct ServerInfoWrapper {
  std::vector<ServerInfo> ServerList;
};

struct ShopItem {
  // Travels as its value.
  enum class ShopAsset : int { Tank = 0 };
  // A tank model's name, as PlayerInfo's Tanks hold it once bought.
  std::string Id;
  ShopAsset AssetType = ShopAsset::Tank;
  std::string AssetPath;
  int Credits = 0;
};

struct ShopItemWrapper {
  std::vector<ShopItem> ShopItemList;
};

template <class R, class T>
struct Member {
  const char* name;
  T R::*field;
};

template <class R, class T>
constexpr Member<R, T> Field(const char* name, T R::*field) {
  return {name, field};
}

constexpr auto MembersOf(std::type_identity<Response>) {
  return std::tuple(Field("success", &Response::success), Field("message", &Response::message));
}

constexpr auto MembersOf(std::type_identity<PlayerInfo>) {
  using P = PlayerInfo;
  return std::tuple(Field("Account", &P::Account), Field("Password", &P::Password), Field("Email", &P::Email),
                    Field("MatchesWon", &P::MatchesWon), Field("RoundsWon", &P::RoundsWon),
                    Field("MatchesPlayed", &P::MatchesPlayed), Field("RoundsPlayed", &P::RoundsPlayed),
                    Field("Shots", &P::Shots), Field("Hits", &P::Hits), Field("Kills", &P::Kills),
                    Field("Deaths", &P::Deaths), Field("DirectHits", &P::DirectHits),
                    Field("Damage", &P::Damage), Field("Exp", &P::Exp),
                    Field("CreationDate", &P::CreationDate), Field("LastLogin", &P::LastLogin),
                    Field("LoggedOn", &P::LoggedOn), Field("Tanks", &P::Tanks),
                    Field("TankModel", &P::TankModel), Field("Elo", &P::Elo), Field("Credits", &P::Credits),
                    Field("InvitedBy", &P::InvitedBy));
}

constexpr auto MembersOf(std::type_identity<APILoginResponse>) {
  return std::tuple(Field("success", &APILoginResponse::success),
                    Field("message", &APILoginResponse::message));
}

constexpr auto MembersOf(std::type_identity<APIAccount>) {
  return std::tuple(Field("account", &APIAccount::account),
                    Field("password", &APIAccount::password));
}

constexpr auto MembersOf(std::type_identity<APINewAccount>) {
  return std::tuple(Field("account", &APINewAccount::account),
                    Field("password", &APINewAccount::password),
                    Field("email", &APINewAccount::email));
}

constexpr auto MembersOf(std::type_identity<APIAccountCredits>) {
  return std::tuple(Field("account", &APIAccountCredits::account),
                    Field("credits", &APIAccountCredits::credits));
}

constexpr auto MembersOf(std::type_identity<APIPurchase>) {
  return std::tuple(Field("id", &APIPurchase::id));
}

constexpr auto MembersOf(std::type_identity<APIAccountToken>) {
  return std::tuple(Field("account", &APIAccountToken::account), Field("token", &APIAccountToken::token));
}

constexpr auto MembersOf(std::type_identity<APIGameInfo>) {
  using G = APIGameInfo;
  return std::tuple(Field("rounds", &G::rounds), Field("roundsWon", &G::roundsWon),
                    Field("players", &G::players), Field("bots", &G::bots), Field("won", &G::won),
                    Field("gameTime", &G::gameTime), Field("ads", &G::ads),
                    Field("suicides", &G::suicides));
}

constexpr auto MembersOf(std::type_identity<ServerInfo>) {
  using S = ServerInfo;
  return std::tuple(Field("ServerId", &S::ServerId), Field("ServerName", &S::ServerName),
                    Field("ServerAddress", &S::ServerAddress), Field("Port", &S::Port),
                    Field("Players", &S::Players), Field("MaxPlayers", &S::MaxPlayers),
                    Field("GameStarted", &S::GameStarted), Field("GameStartTime", &S::GameStartTime),
                    Field("Round", &S::Round));
}

constexpr auto MembersOf(std::type_identity<ServerInfoWrapper>) {
  return std::tuple(Field("ServerList", &ServerInfoWrapper::ServerList));
}

constexpr auto MembersOf(std::type_identity<ShopItem>) {
  using S = ShopItem;
  return std::tuple(Field("Id", &S::Id), Field("AssetType", &S::AssetType),
                    Field("AssetPath", &S::AssetPath), Field("Credits", &S::Credits));
}

constexpr auto MembersOf(std::type_identity<ShopItemWrapper>) {
  return std::tuple(Field("ShopItemList", &ShopItemWrapper::ShopItemList));
}

}  // namespace webapi
