/*
 * Turns the game server's events into requests to the account service, started as routines so the
 * caller does not wait. Status changes and the heartbeat both end in Send, which builds the report
 * afresh. Accounts joins the rest: Verify adds confirmed players to it, FetchAccount fills its
 * records for the current match, and SavePlayersInfo reads both after a round. Routines hold it by
 * shared pointer, so an answer that comes late still has somewhere to go.
 */
#include "online/server_publisher.h"

#include <algorithm>
#include <chrono>

#include "engine/log.h"
#include "foundation/game_info.h"
#include "online/players_report.h"
#include "online/zarkol_api.h"

namespace online {
namespace {

std::int64_t SecondsSince1970() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The list is taken by shared pointer and held across the wait, because the request writes into it
// by reference and a new match may have dropped it meanwhile.
engine::Routine FetchAccount(ZarkolAPI& api, std::string name, std::shared_ptr<std::vector<PlayerInfo>> list) {
  engine::Routine fetch = api.AddPlayerToServerList(std::move(name), *list);
  co_await fetch;
}

// Compares addresses, not names, so a namesake in the match does not count.
bool InMatch(const foundation::Player& player) {
  const auto& players = foundation::GameInfo::players;
  return std::any_of(players.begin(), players.end(), [&](const auto& playing) { return playing.get() == &player; });
}

}  // namespace

struct ServerPublisher::Accounts {
  struct Verified {
    // Weak, so an entry does not keep a departed player alive.
    std::weak_ptr<const foundation::Player> player;
    std::string account;
  };
  std::vector<Verified> verified;
  // The current match's.
  std::shared_ptr<std::vector<PlayerInfo>> info = std::make_shared<std::vector<PlayerInfo>>();

  // Both the object and its present name must match: a player who takes another name is no longer
  // verified. A departed player's entry locks to null and matches nobody.
  bool Of(const foundation::Player& player) const {
    return std::any_of(verified.begin(), verified.end(), [&](const Verified& entry) {
      return entry.player.lock().get() == &player && entry.account == player.PlayerId();
    });
  }
};

ServerPublisher::ServerPublisher(Identity identity, const engine::Clock& clock)
    : identity(std::move(identity)), clock(clock), gameStartTime(SecondsSince1970()),
      accounts(std::make_shared<Accounts>()) {}

const std::vector<PlayerInfo>& ServerPublisher::PlayersInfo() const { return *accounts->info; }

bool ServerPublisher::Verified(const foundation::Player& player) const { return accounts->Of(player); }

void ServerPublisher::VerifyAccount(const std::shared_ptr<const foundation::Player>& player, std::string token) {
  if (!player || !ZarkolAPI::Instance()) return;
  std::erase_if(accounts->verified, [](const Accounts::Verified& entry) { return entry.player.expired(); });
  ZarkolAPI::Instance()->StartRoutine(Verify(accounts, player, player->PlayerId(), std::move(token)));
}

// Static, with its parameters held by value, so it can resume after the publisher is gone.
engine::Routine ServerPublisher::Verify(std::shared_ptr<Accounts> accounts,
                                        std::weak_ptr<const foundation::Player> player, std::string account,
                                        std::string token) {
  bool verified = false;
  engine::Routine check = ZarkolAPI::Instance()->VerifyPlayer(account, std::move(token), verified);
  co_await check;
  const std::shared_ptr<const foundation::Player> still = player.lock();
  // The player may have left or changed name during the check, and the answer holds only for the
  // name that was asked about.
  if (!verified || !still || still->PlayerId() != account) co_return;
  engine::Log::Info(account + " is verified");
  accounts->verified.push_back({player, account});
  // Confirmed after its match began: its account record is fetched now.
  if (ZarkolAPI* api = ZarkolAPI::Instance(); api && InMatch(*still))
    api->StartRoutine(FetchAccount(*api, account, accounts->info));
}

void ServerPublisher::StatusChanged(const Status& value) {
  if (status == value) return;  // nothing new: the heartbeat repeats it
  status = value;
  Send();
}

void ServerPublisher::MatchStarted(const std::vector<std::shared_ptr<foundation::Player>>& players) {
  gameStartTime = SecondsSince1970();
  // A new list instead of a cleared one: requests of the previous match still hold the old list
  // and would otherwise add their records to this match.
  accounts->info = std::make_shared<std::vector<PlayerInfo>>();
  ZarkolAPI* api = ZarkolAPI::Instance();
  if (!api) return;
  for (const auto& player : players)
    if (player && accounts->Of(*player)) api->StartRoutine(FetchAccount(*api, player->PlayerId(), accounts->info));
}

// Without the web API the rewards are still worked out and returned; just the requests are left
// out.
std::vector<ServerPublisher::Reward> ServerPublisher::SavePlayersInfo(bool endGame) {
  using foundation::GameInfo;
  std::vector<Reward> rewards;
  ZarkolAPI* api = ZarkolAPI::Instance();
  const auto verified = [this](const foundation::Player& player) { return accounts->Of(player); };
  for (PlayerReport& player : ReportPlayers(endGame, GameInfo::players, verified, *accounts->info,
                                            GameInfo::maxRounds, GameInfo::rounds)) {
    if (!player.inviter.empty() && api) api->StartRoutine(api->UpdatePlayerCredits(player.inviter, INVITER_BONUS));
    if (player.reward) rewards.push_back({player.connection, *player.reward});
    if (api) api->StartRoutine(api->UpdatePlayer(std::move(player.figures)));
  }
  return rewards;
}

void ServerPublisher::Update() {
  // No heartbeat goes out before the first status. Any send restarts the minute: after a change at
  // second 100 the next repeat is due at 160.
  if (status && clock.Now() - sentAt >= HEARTBEAT_SECONDS) Send();
}

// Needs a status: StatusChanged stores it before calling, and Update tests for it.
void ServerPublisher::Send() {
  report = ServerInfo{identity.id,          identity.name,     identity.address,
                      identity.port,        status->players,   status->maxPlayers,
                      status->gameStarted,  gameStartTime,     status->gameStarted ? foundation::GameInfo::rounds : 0};
  sentAt = clock.Now();
  if (ZarkolAPI* api = ZarkolAPI::Instance()) api->StartRoutine(api->UpdateServer(report));
}

}  // namespace online
