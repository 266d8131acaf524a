#pragma once
// A utility item was used: a text to pop up and a sound to play.
//
// Wire layout (32 bytes plus the UTF-8 bytes of its two texts; not the declaration order):
//   position  float x3
//   color     float x4   colour of the pop-up text
//   value     int16      the utility's amount (held as an int, narrowed on writing)
//   sfx       text       sound under "SFX/", empty for none
//   text      text       the pop-up text
#include <array>
#include <cstdint>
#include <string>

#include "net/record.h"

namespace net {

class UtilityData : public Record<UtilityData> {
 public:
  UtilityData() = default;
  UtilityData(std::string sfx, std::int32_t value, std::array<float, 3> position, std::array<float, 4> color,
              std::string text)
      : sfx(std::move(sfx)), value(value), position(position), color(color), text(std::move(text)) {}

  template <class Archive, class Self>
  static void Fields(Archive& archive, Self& self) {
    archive.Floats(self.position);
    archive.Floats(self.color);
    archive.Int16(self.value);
    archive.Text(self.sfx);
    archive.Text(self.text);
  }

  // Comes from the network: resolve it only through Resources, which keeps it inside assets/.
  std::string sfx;
  std::int32_t value = 0;
  std::array<float, 3> position{};
  std::array<float, 4> color{};
  std::string text;
};

}  // namespace net
