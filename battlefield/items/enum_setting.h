#pragma once
// Reading an enumeration from a template: by its name ("Weapon") or by its number. An
// unknown name or number warns, naming the template, and gives the fallback.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/settings.h"

namespace battlefield {

// `names` lists the enumeration's values by name, in numeric order from 0.
template <class E, std::size_t N>
E EnumSetting(const engine::Settings& settings, std::string_view field, E fallback,
              const std::array<std::string_view, N>& names, bool required = false) {
  if (!settings.Has(field)) {
    if (required) settings.Require<std::string>(field, "");
    return fallback;
  }
  const nlohmann::json& value = settings.Values().at(std::string(field));
  if (value.is_string()) {
    for (std::size_t i = 0; i < N; ++i)
      if (names[i] == value.get<std::string>()) return static_cast<E>(i);
  } else if (value.is_number_integer()) {
    auto number = value.get<long long>();
    if (number >= 0 && static_cast<std::size_t>(number) < N) return static_cast<E>(number);
  }
  engine::Log::Warning("Template " + settings.TemplateName() + ": field " + std::string(field) + " has no value " +
                       value.dump() + "; using " + std::string(names[static_cast<std::size_t>(fallback)]));
  return fallback;
}

}  // namespace battlefield
