/*
 * Turns an unordered list of keys into a sorted curve and interpolates between neighbours. The
 * constructors keep at least one key in the list, which Evaluate relies on when it reads the front
 * and back.
 */
#include "battlefield/projectiles/falloff_curve.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/settings.h"

namespace battlefield {

FalloffCurve::FalloffCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
  if (keys_.empty()) {
    *this = FalloffCurve();
    return;
  }
  // A stable sort keeps keys of equal time in their given order, so a duplicated inner time makes
  // a step whose later key applies from that time on.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

FalloffCurve FalloffCurve::FromSettings(const engine::Settings& settings, std::string_view field) {
  if (!settings.Has(field)) return {};
  auto pairs = settings.Get<std::vector<engine::Vector2>>(field, {});
  std::vector<Key> keys;
  for (const engine::Vector2& pair : pairs)
    if (std::isfinite(pair.x) && std::isfinite(pair.y)) keys.push_back({pair.x, pair.y});
  if (keys.empty()) {
    engine::Log::Warning("Template " + settings.TemplateName() + ": field " + std::string(field) +
                         " holds no [distance, factor] keys; using a straight fall to 0 at the edge");
    return {};
  }
  return FalloffCurve(std::move(keys));
}

float FalloffCurve::Evaluate(float time) const {
  // Written as a negation so that NaN also returns here; it would otherwise pass both checks and
  // make the search below return end().
  if (!(time > keys_.front().time)) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // Both ends are handled above, so a key exists on either side. With the default keys, 0.25 gives
  // 0.75.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& key) { return t < key.time; });
  const Key& after = *next;
  const Key& before = *(next - 1);
  float span = after.time - before.time;
  if (span <= 0) return after.value;
  return engine::Lerp(before.value, after.value, (time - before.time) / span);
}

}  // namespace battlefield
