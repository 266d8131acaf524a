#pragma once
// Reading a template's settings. A value of the wrong type gives a warning naming the
// template, the field and the default used instead; nothing throws.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math.h"

namespace engine {

class Settings {
 public:
  Settings(const nlohmann::json& values, std::string_view templateName)
      : values_(values), templateName_(templateName) {}

  // Supported types: bool, int, float, double, std::string, Vector2, Vector3 ([x, y, z]),
  // Quaternion (Euler degrees [x, y, z]), Color ([r, g, b] or [r, g, b, a]) and
  // std::vector of any of them.
  // A missing field quietly gives the default; a field of the wrong type warns.
  template <class T>
  T Get(std::string_view field, T fallback) const {
    return Get<T>(values_, field, std::move(fallback), templateName_);
  }
  std::string Get(std::string_view field, const char* fallback) const {
    return Get<std::string>(field, std::string(fallback));
  }
  // Like Get, but a missing field warns too.
  template <class T>
  T Require(std::string_view field, T fallback) const {
    if (!Has(field)) {
      WarnMissing(field);
      return fallback;
    }
    return Get<T>(field, std::move(fallback));
  }
  bool Has(std::string_view field) const;
  const nlohmann::json& Values() const { return values_; }
  const std::string& TemplateName() const { return templateName_; }

  template <class T>
  static T Get(const nlohmann::json& values, std::string_view field, T fallback,
               std::string_view templateName);

  // The text of a node's field, such as a component's "type"; empty when the node is no
  // object or the field is missing or not a text. For searching templates quietly.
  static std::string Text(const nlohmann::json& node, std::string_view field);

  // Converts one value; empty when it is not of the type.
  template <class T>
  static std::optional<T> Convert(const nlohmann::json& value);

 private:
  void WarnMissing(std::string_view field) const;
  static void WarnWrongType(std::string_view templateName, std::string_view field,
                            const nlohmann::json& value, std::string_view fallback);
  template <class T>
  static std::string Describe(const T& value);

  const nlohmann::json& values_;
  std::string templateName_;
};

template <class T>
T Settings::Get(const nlohmann::json& values, std::string_view field, T fallback,
                std::string_view templateName) {
  if (!values.is_object()) return fallback;
  auto found = values.find(std::string(field));
  if (found == values.end() || found->is_null()) return fallback;
  if (std::optional<T> converted = Convert<T>(*found)) return std::move(*converted);
  WarnWrongType(templateName, field, *found, Describe(fallback));
  return fallback;
}

template <>
std::optional<bool> Settings::Convert<bool>(const nlohmann::json& value);
template <>
std::optional<int> Settings::Convert<int>(const nlohmann::json& value);
template <>
std::optional<float> Settings::Convert<float>(const nlohmann::json& value);
template <>
std::optional<double> Settings::Convert<double>(const nlohmann::json& value);
template <>
std::optional<std::string> Settings::Convert<std::string>(const nlohmann::json& value);
template <>
std::optional<Vector2> Settings::Convert<Vector2>(const nlohmann::json& value);
template <>
std::optional<Vector3> Settings::Convert<Vector3>(const nlohmann::json& value);
template <>
std::optional<Quaternion> Settings::Convert<Quaternion>(const nlohmann::json& value);
template <>
std::optional<Color> Settings::Convert<Color>(const nlohmann::json& value);

template <class T>
std::optional<T> Settings::Convert(const nlohmann::json& value) {
  // Lists of any supported type.
  if constexpr (requires(T list) { list.push_back(typename T::value_type{}); typename T::value_type; }) {
    if (!value.is_array()) return std::nullopt;
    T list;
    for (const nlohmann::json& item : value) {
      auto converted = Convert<typename T::value_type>(item);
      if (!converted) return std::nullopt;
      list.push_back(std::move(*converted));
    }
    return list;
  } else {
    static_assert(sizeof(T) == 0, "unsupported setting type");
  }
}

template <class T>
std::string Settings::Describe(const T& value) {
  if constexpr (std::is_same_v<T, bool>) return value ? "true" : "false";
  else if constexpr (std::is_arithmetic_v<T>) return std::to_string(value);
  else if constexpr (std::is_same_v<T, std::string>) return "\"" + value + "\"";
  else if constexpr (std::is_same_v<T, Vector2>)
    return "(" + std::to_string(value.x) + ", " + std::to_string(value.y) + ")";
  else if constexpr (std::is_same_v<T, Vector3>)
    return "(" + std::to_string(value.x) + ", " + std::to_string(value.y) + ", " + std::to_string(value.z) + ")";
  else if constexpr (std::is_same_v<T, Color>)
    return "(" + std::to_string(value.r) + ", " + std::to_string(value.g) + ", " + std::to_string(value.b) +
           ", " + std::to_string(value.a) + ")";
  else if constexpr (std::is_same_v<T, Quaternion>) return "the identity rotation";
  else return "a list of " + std::to_string(value.size());
}

}  // namespace engine
