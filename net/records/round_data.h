#pragma once
// The results of the round just played.
//
// Wire layout (5 bytes plus 18 per player plus the players):
//   winner                  int16   connection number of the surviving tank's player, -1 for none
//   roundsData[0].winner    int16   the winner as the match's round list records it
//   count                   byte
//   roundsData[0].playerRound  count x PlayerRoundData
//   playersData             count x PlayerData (no count of its own)
//
// Only the first round entry travels; a decoded record holds exactly one. The writer
// refuses a record whose player list is not as long as its results, since the reader
// takes one count for both.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/record.h"
#include "net/records/player_data.h"

namespace net {

class RoundData : public Record<RoundData> {
 public:
  // Wire layout (18 bytes): connectionId byte, damage int32, directHit int16, hit int16,
  // kills int16, points int32 (always 0; receivers compute it), shots int16, won bool.
  struct PlayerRoundData {
    template <class Archive, class Self>
    static void Fields(Archive& archive, Self& self) {
      archive.Byte(self.connectionId);
      archive.Int32(self.damage);
      archive.Int16(self.directHit);
      archive.Int16(self.hit);
      archive.Int16(self.kills);
      archive.Int32(self.points);
      archive.Int16(self.shots);
      archive.Bool(self.won);
    }

    std::uint8_t connectionId = 0;
    std::int32_t damage = 0;
    std::int16_t directHit = 0;
    std::int16_t hit = 0;
    std::int16_t kills = 0;
    std::int32_t points = 0;
    std::int16_t shots = 0;
    bool won = false;
  };

  struct MyRoundData {
    std::int16_t winner = -1;
    std::vector<PlayerRoundData> playerRound;
  };

  RoundData() = default;
  RoundData(std::int16_t winner, std::vector<MyRoundData> roundsData, std::vector<PlayerData> playersData)
      : winner(winner), roundsData(std::move(roundsData)), playersData(std::move(playersData)) {}

  template <class Archive, class Self>
  static void Fields(Archive& archive, Self& self) {
    archive.Int16(self.winner);
    auto& round = archive.First(self.roundsData);
    archive.Int16(round.winner);
    std::size_t count = round.playerRound.size();
    archive.Count(count);
    archive.Records(round.playerRound, count);
    archive.Records(self.playersData, count);
  }

  std::int16_t winner = -1;
  std::vector<MyRoundData> roundsData;
  std::vector<PlayerData> playersData;
};

}  // namespace net
