#pragma once
// A dedicated server published on the account service's public server list: every change of
// its players, room or state is reported at once, and the last report is repeated every
// minute, so the list keeps only servers that are still there. It also fetches the account
// records of a match's players and reports their figures after every round. Every request
// goes through the web API client with the service's server key; none blocks a frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/time.h"
#include "foundation/server_reports.h"
#include "online/web_records.h"

namespace online {

class ServerPublisher final : public foundation::ServerReports {
 public:
  static constexpr double HEARTBEAT_SECONDS = 60;

  // What the list shows of this server besides its status.
  struct Identity {
    std::string id, name, address;
    int port = 0;
  };

  ServerPublisher(Identity identity, const engine::Clock& clock);

  void StatusChanged(const Status& status) override;
  void MatchStarted(const std::vector<std::string>& playerIds) override;
  std::vector<Reward> SavePlayersInfo(bool endGame) override;
  // Once per frame: the heartbeat.
  void Update();

  // The account records of the current match's players, as they arrive.
  const std::vector<PlayerInfo>& PlayersInfo() const { return *playersInfo; }
  // The last report sent.
  const ServerInfo& LastReport() const { return report; }

 private:
  void Send();

  Identity identity;
  const engine::Clock& clock;
  std::optional<Status> status;
  ServerInfo report;
  double sentAt = 0;
  // Whole seconds since 1970 (UTC) at which the current game started.
  std::int64_t gameStartTime = 0;
  // Shared with the requests that fill it, which may outlive a match.
  std::shared_ptr<std::vector<PlayerInfo>> playersInfo = std::make_shared<std::vector<PlayerInfo>>();
};

}  // namespace online
