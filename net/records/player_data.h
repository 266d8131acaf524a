#pragma once
// One player as the lobby, the round results and the battlefield set-up show it.
// Built from a Player or an online account by those classes; this is only the values.
//
// Wire layout (48 bytes plus the name's UTF-8 bytes):
//   connectionId       byte
//   playerId           text (one-byte count)
//   playerColor        float x4 (r, g, b, a)
//   shots              int16
//   totalDamage        int32
//   kills              int16
//   deaths             int16
//   directHit          int16
//   hit                int16
//   money              float
//   roundsWon          byte
//   tankModel          byte
//   remainingArmor     int16
//   remainingMaxArmor  int16
//   lastDead           float
//   human              bool
//   ready              bool
#include <array>
#include <cstdint>
#include <string>

#include "net/record.h"

namespace net {

class PlayerData : public Record<PlayerData> {
 public:
  template <class Archive, class Self>
  static void Fields(Archive& archive, Self& self) {
    archive.Byte(self.connectionId);
    archive.Text(self.playerId);
    archive.Floats(self.playerColor);
    archive.Int16(self.shots);
    archive.Int32(self.totalDamage);
    archive.Int16(self.kills);
    archive.Int16(self.deaths);
    archive.Int16(self.directHit);
    archive.Int16(self.hit);
    archive.Float(self.money);
    archive.Byte(self.roundsWon);
    archive.Byte(self.tankModel);
    archive.Int16(self.remainingArmor);
    archive.Int16(self.remainingMaxArmor);
    archive.Float(self.lastDead);
    archive.Bool(self.human);
    archive.Bool(self.ready);
  }

  std::uint8_t connectionId = 0;
  std::string playerId;
  std::array<float, 4> playerColor{};
  std::int16_t shots = 0;
  std::int32_t totalDamage = 0;
  std::int16_t kills = 0;
  std::int16_t deaths = 0;
  std::int16_t directHit = 0;
  std::int16_t hit = 0;
  float money = 0;
  std::uint8_t roundsWon = 0;
  std::uint8_t tankModel = 0;
  std::int16_t remainingArmor = 0;
  std::int16_t remainingMaxArmor = 0;
  float lastDead = 0;
  bool human = true;
  bool ready = false;
};

}  // namespace net
