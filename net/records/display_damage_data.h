#pragma once
// A damage number to show over the battlefield.
//
// Wire layout (30 bytes):
//   position  float x3
//   color     float x4
//   damage    int16     (held as an int, narrowed on writing)
#include <array>
#include <cstdint>

#include "net/record.h"

namespace net {

class DisplayDamageData : public Record<DisplayDamageData> {
 public:
  DisplayDamageData() = default;
  DisplayDamageData(std::array<float, 3> position, std::array<float, 4> color, std::int32_t damage)
      : position(position), color(color), damage(damage) {}

  template <class Archive, class Self>
  static void Fields(Archive& archive, Self& self) {
    archive.Floats(self.position);
    archive.Floats(self.color);
    archive.Int16(self.damage);
  }

  std::array<float, 3> position{};
  std::array<float, 4> color{};
  std::int32_t damage = 0;
};

}  // namespace net
