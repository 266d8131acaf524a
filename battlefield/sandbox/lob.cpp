#include "battlefield/sandbox/lob.h"

#include <cmath>

namespace battlefield {
namespace {

// Closer than this horizontally, no lob is worth solving for.
constexpr float MIN_DISTANCE = 0.01f;

}  // namespace

std::optional<float> Lob::Speed(engine::Vector3 from, engine::Vector3 to, float elevation, float gravity) {
  if (!(gravity > 0)) return std::nullopt;
  const float distance = std::hypot(to.x - from.x, to.z - from.z);
  if (!(distance >= MIN_DISTANCE)) return std::nullopt;
  const float angle = elevation * engine::DEG_TO_RAD;
  const float cosine = std::cos(angle);
  // From y = d tan(a) - g d^2 / (2 v^2 cos^2(a)) at the target's height.
  const float rise = distance * std::tan(angle) - (to.y - from.y);
  if (!(cosine > 0) || !(rise > 0)) return std::nullopt;
  return std::sqrt(gravity * distance * distance / (2 * cosine * cosine * rise));
}

}  // namespace battlefield
