#pragma once
// A dedicated server published on the account service's public server list: every change of
// its players, room or state is reported at once, and the last report is repeated every
// minute, so the list keeps only servers that are still there. It has the service check the
// login token a player's client hands over, and for the players so verified (only those)
// fetches the account records when a match begins and reports their figures after every
// round. Every request goes through the web API client with the service's server key; none
// blocks a frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine.h"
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
  void VerifyAccount(const std::shared_ptr<const foundation::Player>& player, std::string token) override;
  void MatchStarted(const std::vector<std::shared_ptr<foundation::Player>>& players) override;
  std::vector<Reward> SavePlayersInfo(bool endGame) override;
  // Once per frame: the heartbeat.
  void Update();

  // The account records of the current match's verified players, as they arrive.
  const std::vector<PlayerInfo>& PlayersInfo() const;
  // The service has confirmed that the player's client owns the account of its current name.
  bool Verified(const foundation::Player& player) const;
  // The last report sent.
  const ServerInfo& LastReport() const { return report; }

 private:
  struct Accounts;
  void Send();
  static engine::Routine Verify(std::shared_ptr<Accounts> accounts, std::weak_ptr<const foundation::Player> player,
                                std::string account, std::string token);

  Identity identity;
  const engine::Clock& clock;
  std::optional<Status> status;
  ServerInfo report;
  double sentAt = 0;
  // Whole seconds since 1970 (UTC) at which the current game started.
  std::int64_t gameStartTime = 0;
  // Shared with the requests that fill it, which may outlive a match and the publisher.
  std::shared_ptr<Accounts> accounts;
};

}  // namespace online
