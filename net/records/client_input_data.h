#pragma once
// A client's control input and tank pose, sent while it drives or aims its tank.
//
// Wire layout (57 bytes):
//   aimH, aimV    float, float   aiming input (aimV already negated for InvertY models)
//   mH, mV        float, float   steering and forward input
//   pos           float x3       world position
//   euler         float x3       world Euler angles, degrees
//   head          float          turret angle
//   cannon        float          cannon elevation
//   velocity      float
//   gas           float          gasoline left
//   connectionId  byte           the sender's connection number
#include <array>
#include <cstdint>

#include "net/record.h"

namespace net {

class ClientInputData : public Record<ClientInputData> {
 public:
  template <class Archive, class Self>
  static void Fields(Archive& archive, Self& self) {
    archive.Float(self.aimH);
    archive.Float(self.aimV);
    archive.Float(self.mH);
    archive.Float(self.mV);
    archive.Floats(self.pos);
    archive.Floats(self.euler);
    archive.Float(self.head);
    archive.Float(self.cannon);
    archive.Float(self.velocity);
    archive.Float(self.gas);
    archive.Byte(self.connectionId);
  }

  float aimH = 0;
  float aimV = 0;
  float mH = 0;
  float mV = 0;
  std::array<float, 3> pos{};
  std::array<float, 3> euler{};
  float head = 0;
  float cannon = 0;
  float velocity = 0;
  float gas = 0;
  std::uint8_t connectionId = 0;
};

}  // namespace net
