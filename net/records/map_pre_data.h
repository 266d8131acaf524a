#pragma once
// The battlefield set-up the server chose for a round; clients build the same one from it.
//
// Wire layout (14 bytes plus the players plus 24 bytes per player):
//   wind          float x3
//   map           byte     index among the prepared battlefields
//   count         byte
//   playerOrder   count x PlayerData, in spawn order
//   spawnArr      count x float x3 (no count of its own)
//   directionArr  count x float x3 (no count of its own)
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/record.h"
#include "net/records/player_data.h"

namespace net {

class MapPreData : public Record<MapPreData> {
 public:
  MapPreData() = default;
  // The position lists hold three floats per player (Serializer::SerializedVector3Array).
  MapPreData(std::array<float, 3> wind, std::uint8_t map, std::vector<PlayerData> playerOrder,
             std::vector<float> spawnArr, std::vector<float> directionArr)
      : wind(wind),
        map(map),
        playerOrder(std::move(playerOrder)),
        spawnArr(std::move(spawnArr)),
        directionArr(std::move(directionArr)) {}

  template <class Archive, class Self>
  static void Fields(Archive& archive, Self& self) {
    archive.Floats(self.wind);
    archive.Byte(self.map);
    std::size_t count = self.playerOrder.size();
    archive.Count(count);
    archive.Records(self.playerOrder, count);
    archive.Floats(self.spawnArr, count * 3);
    archive.Floats(self.directionArr, count * 3);
  }

  std::array<float, 3> wind{};
  std::uint8_t map = 0;
  std::vector<PlayerData> playerOrder;
  std::vector<float> spawnArr;
  std::vector<float> directionArr;
};

}  // namespace net
