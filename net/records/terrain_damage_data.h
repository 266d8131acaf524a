#pragma once
// A crater to dig.
//
// Wire layout (16 bytes):
//   position  float x3  centre of the crater
//   radius    float
#include <array>

#include "net/record.h"

namespace net {

class TerrainDamageData : public Record<TerrainDamageData> {
 public:
  TerrainDamageData() = default;
  TerrainDamageData(std::array<float, 3> position, float radius) : position(position), radius(radius) {}

  template <class Archive, class Self>
  static void Fields(Archive& archive, Self& self) {
    archive.Floats(self.position);
    archive.Float(self.radius);
  }

  std::array<float, 3> position{};
  float radius = 0;
};

}  // namespace net
