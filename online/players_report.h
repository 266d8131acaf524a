#pragma once
// What a dedicated server reports of its logged-in players after every round: each one's
// figures of the match so far for the account service, and, after the last round, the
// experience and credits the match earned, for the player's rewards panel.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/player.h"
#include "net/records/end_game_data.h"
#include "online/web_records.h"

namespace online {

struct PlayerReport {
  int connection = 0;
  // The match's figures, not the player's totals: the service adds what grew since the
  // match's last report.
  PlayerInfo figures;
  // After the last round only.
  std::optional<net::EndGameData> reward;
  // An inviter whose friend has just crossed 1000 experience earns a bonus.
  std::string inviter;
};

inline constexpr int INVITER_BONUS = 800;

// One report per `verified` player that has an account record (`accounts`, fetched when the
// match began), in the players' order; another player of the same name is a guest. `rounds`
// have been played of `maxRounds`.
std::vector<PlayerReport> ReportPlayers(bool endGame, const std::vector<std::shared_ptr<foundation::Player>>& players,
                                        const std::function<bool(const foundation::Player&)>& verified,
                                        const std::vector<PlayerInfo>& accounts, int maxRounds, int rounds);

}  // namespace online
