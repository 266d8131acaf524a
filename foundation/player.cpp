/*
 * Keeps a player's match totals and the tallies of the current round in step. A setter takes the
 * new total and adds its difference from the old one to the round entry, which is looked up
 * through GameInfo by the player object itself. UpdateWithPlayerData writes the totals directly
 * and so bypasses the rounds.
 */
#include "foundation/player.h"

#include <array>

#include "engine/log.h"
#include "foundation/game_info.h"
#include "net/records/player_data.h"
#include "net/serializer.h"

namespace foundation {

namespace {

// A tally changed with no round to count it in (a player who joined after the round
// began) keeps the match total and says so instead of failing.
Round::PlayerRound* CurrentEntry(const Player& player) {
  Round::PlayerRound* entry = nullptr;
  // Rounds count from 1, so 0 or a number beyond the list means there is no round to look in.
  if (GameInfo::rounds >= 1 && static_cast<std::size_t>(GameInfo::rounds) <= GameInfo::roundList.size()) {
    entry = GameInfo::GetRound().GetPlayerRound(player);
  }
  if (!entry) engine::Log::Warning("No round tally for player " + player.PlayerId());
  return entry;
}

}  // namespace

Player::Player(const net::PlayerData& playerData)
    : connectionId(playerData.connectionId),
      playerId(playerData.playerId),
      playerColor(net::Serializer::DeserializedColor(playerData.playerColor)),
      tankModel(playerData.tankModel) {}

void Player::UpdateWithPlayerData(const net::PlayerData& playerData) {
  playerId = playerData.playerId;
  playerColor = net::Serializer::DeserializedColor(playerData.playerColor);
  shots = playerData.shots;
  kills = playerData.kills;
  deaths = playerData.deaths;
  totalDamage = playerData.totalDamage;
  directHit = playerData.directHit;
  hit = playerData.hit;
  money = playerData.money;
  roundsWon = playerData.roundsWon;
  remainingArmor = playerData.remainingArmor;
  remainingMaxArmor = playerData.remainingMaxArmor;
  ready = playerData.ready;
}

void Player::SetShots(int value) {
  // Must run before the total is overwritten: going from 3 to 5 adds 2 to the round, and a lower
  // value subtracts.
  if (auto* entry = CurrentEntry(*this)) entry->shots += value - shots;
  shots = value;
}

void Player::SetKills(int value) {
  if (auto* entry = CurrentEntry(*this)) entry->kills += value - kills;
  kills = value;
}

void Player::SetHits(int value) {
  if (auto* entry = CurrentEntry(*this)) entry->hit += value - hit;
  hit = value;
}

void Player::SetDirectHits(int value) {
  if (auto* entry = CurrentEntry(*this)) entry->directHit += value - directHit;
  directHit = value;
}

// Takes an increment, unlike the setters, which take the new total.
void Player::AddTotalDamage(int amount) {
  if (auto* entry = CurrentEntry(*this)) entry->damage += amount;
  totalDamage += amount;
}

void Player::SetRoundsWon(int value) {
  if (auto* entry = CurrentEntry(*this)) entry->won = true;
  roundsWon = value;
}

int Player::Points() const {
  // 2 kills, 150 damage, 3 hits, 1 direct hit and 1 round won give 2000 + 900 + 300 + 400 + 10000
  // = 13600.
  return kills * 1000 + totalDamage * 6 + hit * 100 + directHit * 400 + roundsWon * 10000;
}

}  // namespace foundation
