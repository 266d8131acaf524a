/*
 * Copies player records and finished rounds into the structures that go over the network.
 * ToRoundData looks up a round, converts its tallies and calls ToPlayerData for the full record of
 * each player it includes. Both work on copies and leave the game's own state unchanged.
 */
#include "match/match_records.h"

#include <cstdint>

#include "engine/log.h"
#include "foundation/game_info.h"
#include "net/serializer.h"

namespace match {

// The casts narrow to the record's field widths: 8-bit fields hold 0 to 255, 16-bit ones up to
// 32767.
net::PlayerData MatchRecords::ToPlayerData(const foundation::Player& player) {
  net::PlayerData data;
  data.connectionId = static_cast<std::uint8_t>(player.ConnectionId());
  data.playerId = player.PlayerId();
  data.playerColor = net::Serializer::SerializedColor(player.PlayerColor());
  data.shots = static_cast<std::int16_t>(player.Shots());
  data.totalDamage = player.TotalDamage();
  data.kills = static_cast<std::int16_t>(player.Kills());
  data.deaths = static_cast<std::int16_t>(player.Deaths());
  data.directHit = static_cast<std::int16_t>(player.DirectHits());
  data.hit = static_cast<std::int16_t>(player.Hits());
  data.money = player.Money();
  data.roundsWon = static_cast<std::uint8_t>(player.RoundsWon());
  data.tankModel = static_cast<std::uint8_t>(player.TankModel());
  data.remainingArmor = static_cast<std::int16_t>(player.RemainingArmor());
  data.remainingMaxArmor = static_cast<std::int16_t>(player.RemainingMaxArmor());
  data.lastDead = player.LastTimeDead();
  data.human = player.Human();
  data.ready = player.Ready();
  return data;
}

net::RoundData MatchRecords::ToRoundData(int roundIndex) {
  const auto& rounds = foundation::GameInfo::roundList;
  net::RoundData data;
  // An index outside the list gives a default record with no round and no players in it, not an
  // error.
  if (roundIndex < 0 || roundIndex >= static_cast<int>(rounds.size())) {
    engine::Log::Warning("No round " + std::to_string(roundIndex) + " to send");
    return data;
  }
  const foundation::Round& round = rounds[roundIndex];
  net::RoundData::MyRoundData entry;
  // The winner is 16 bits wide where connection ids elsewhere take 8, so -1 cannot be mistaken for
  // an id from 0 to 255.
  entry.winner = round.winner ? static_cast<std::int16_t>(round.winner->ConnectionId()) : std::int16_t{-1};
  for (const auto& tally : round.playerRound) {
    // Skipped for both lists at once, so playerRound and playersData stay equally long and in the
    // same order.
    if (!tally.playerRef) continue;
    entry.playerRound.push_back(net::RoundData::PlayerRoundData{
        .connectionId = static_cast<std::uint8_t>(tally.playerRef->ConnectionId()),
        .damage = tally.damage,
        .directHit = static_cast<std::int16_t>(tally.directHit),
        .hit = static_cast<std::int16_t>(tally.hit),
        .kills = static_cast<std::int16_t>(tally.kills),
        .points = 0,
        .shots = static_cast<std::int16_t>(tally.shots),
        .won = tally.won,
    });
    data.playersData.push_back(ToPlayerData(*tally.playerRef));
  }
  data.winner = entry.winner;
  data.roundsData.push_back(std::move(entry));
  return data;
}

}  // namespace match
