#pragma once
// The lobby's list of players.
//
// Wire layout (1 byte plus the players):
//   count    byte
//   players  count x PlayerData, in connection order
#include <vector>

#include "net/record.h"
#include "net/records/player_data.h"

namespace net {

class PlayerListData : public Record<PlayerListData> {
 public:
  PlayerListData() = default;
  explicit PlayerListData(std::vector<PlayerData> players) : players(std::move(players)) {}

  template <class Archive, class Self>
  static void Fields(Archive& archive, Self& self) {
    archive.List(self.players);
  }

  std::vector<PlayerData> players;
};

}  // namespace net
