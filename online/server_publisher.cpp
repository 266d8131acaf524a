#include "online/server_publisher.h"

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

engine::Routine FetchAccount(ZarkolAPI& api, std::string name, std::shared_ptr<std::vector<PlayerInfo>> list) {
  engine::Routine fetch = api.AddPlayerToServerList(std::move(name), *list);
  co_await fetch;
}

}  // namespace

ServerPublisher::ServerPublisher(Identity identity, const engine::Clock& clock)
    : identity(std::move(identity)), clock(clock), gameStartTime(SecondsSince1970()) {}

void ServerPublisher::StatusChanged(const Status& value) {
  if (status == value) return;  // nothing new: the heartbeat repeats it
  status = value;
  Send();
}

void ServerPublisher::MatchStarted(const std::vector<std::string>& playerIds) {
  gameStartTime = SecondsSince1970();
  playersInfo = std::make_shared<std::vector<PlayerInfo>>();
  ZarkolAPI* api = ZarkolAPI::Instance();
  if (!api) return;
  for (const std::string& name : playerIds) api->StartRoutine(FetchAccount(*api, name, playersInfo));
}

std::vector<ServerPublisher::Reward> ServerPublisher::SavePlayersInfo(bool endGame) {
  using foundation::GameInfo;
  std::vector<Reward> rewards;
  ZarkolAPI* api = ZarkolAPI::Instance();
  for (PlayerReport& player : ReportPlayers(endGame, GameInfo::players, *playersInfo, GameInfo::maxRounds,
                                            GameInfo::rounds)) {
    if (!player.inviter.empty() && api) api->StartRoutine(api->UpdatePlayerCredits(player.inviter, INVITER_BONUS));
    if (player.reward) rewards.push_back({player.connection, *player.reward});
    if (api) api->StartRoutine(api->UpdatePlayer(std::move(player.figures)));
  }
  return rewards;
}

void ServerPublisher::Update() {
  if (status && clock.Now() - sentAt >= HEARTBEAT_SECONDS) Send();
}

void ServerPublisher::Send() {
  report = ServerInfo{identity.id,          identity.name,     identity.address,
                      identity.port,        status->players,   status->maxPlayers,
                      status->gameStarted,  gameStartTime,     status->gameStarted ? foundation::GameInfo::rounds : 0};
  sentAt = clock.Now();
  if (ZarkolAPI* api = ZarkolAPI::Instance()) api->StartRoutine(api->UpdateServer(report));
}

}  // namespace online
