#pragma once
// A player's rewards at the end of an online match.
//
// Wire layout (12 bytes):
//   credits     int32
//   formerExp   int32  experience before the match
//   currentExp  int32  experience after it
#include <cstdint>

#include "net/record.h"

namespace net {

class EndGameData : public Record<EndGameData> {
 public:
  EndGameData() = default;
  EndGameData(std::int32_t credits, std::int32_t formerExp, std::int32_t currentExp)
      : credits(credits), formerExp(formerExp), currentExp(currentExp) {}

  template <class Archive, class Self>
  static void Fields(Archive& archive, Self& self) {
    archive.Int32(self.credits);
    archive.Int32(self.formerExp);
    archive.Int32(self.currentExp);
  }

  std::int32_t credits = 0;
  std::int32_t formerExp = 0;
  std::int32_t currentExp = 0;
};

}  // namespace net
