#pragma once
// A damage factor as a function of relative distance from an explosion (distance / radius):
// straight lines between keys, held flat before the first key and after the last.
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {
class Settings;
}

namespace battlefield {

class FalloffCurve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
  };

  // Full damage at the centre, none at the edge.
  FalloffCurve() : keys_{{0, 1}, {1, 0}} {}
  // Keys in any order; none gives the default line.
  explicit FalloffCurve(std::vector<Key> keys);

  // From a template field: a list of [time, value] pairs. A missing field quietly keeps the
  // default; a malformed one warns, naming the template.
  static FalloffCurve FromSettings(const engine::Settings& settings, std::string_view field);

  float Evaluate(float time) const;
  const std::vector<Key>& Keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace battlefield
