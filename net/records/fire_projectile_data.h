#pragma once
// A shot: where the projectile starts, where it flies, what it is.
//
// Wire layout (25 bytes plus the path's UTF-8 bytes):
//   projPos  float x3  starting position
//   projDir  float x3  initial velocity direction
//   res      text      resource path of the projectile
#include <array>
#include <string>

#include "net/record.h"

namespace net {

class FireProjectileData : public Record<FireProjectileData> {
 public:
  FireProjectileData() = default;
  FireProjectileData(std::array<float, 3> projPos, std::array<float, 3> projDir, std::string res)
      : projPos(projPos), projDir(projDir), res(std::move(res)) {}

  template <class Archive, class Self>
  static void Fields(Archive& archive, Self& self) {
    archive.Floats(self.projPos);
    archive.Floats(self.projDir);
    archive.Text(self.res);
  }

  std::array<float, 3> projPos{};
  std::array<float, 3> projDir{};
  // Comes from the network: resolve it only through Resources, which keeps it inside assets/.
  std::string res;
};

}  // namespace net
