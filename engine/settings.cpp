/*
 * Turns JSON values from templates into engine types and words the warnings about fields that are
 * missing or of the wrong type. Each Convert gives an empty optional on a mismatch instead of
 * throwing, so the caller can fall back to a default. Vectors and colours share Numbers for
 * checking the list, and rotations build on the Vector3 conversion.
 */
#include "engine/settings.h"

#include "engine/log.h"

namespace engine {
namespace {

// Both bounds are inclusive, and one bad item rejects the whole list: [1, "2", 3] gives nothing,
// not a partial vector.
std::optional<std::vector<float>> Numbers(const nlohmann::json& value, std::size_t least, std::size_t most) {
  if (!value.is_array() || value.size() < least || value.size() > most) return std::nullopt;
  std::vector<float> numbers;
  for (const nlohmann::json& item : value) {
    if (!item.is_number()) return std::nullopt;
    numbers.push_back(item.get<float>());
  }
  return numbers;
}

}  // namespace

// A field set to null counts as absent.
bool Settings::Has(std::string_view field) const {
  return values_.is_object() && values_.contains(std::string(field)) && !values_.at(std::string(field)).is_null();
}

// Missing, wrongly typed and empty text all look the same to the caller, and no warning is logged.
std::string Settings::Text(const nlohmann::json& node, std::string_view field) {
  if (!node.is_object()) return {};
  auto found = node.find(field);
  return found != node.end() && found->is_string() ? found->get<std::string>() : std::string();
}

void Settings::WarnMissing(std::string_view field) const {
  Log::Warning("Template " + templateName_ + " has no field " + std::string(field) + "; using the default");
}

void Settings::WarnWrongType(std::string_view templateName, std::string_view field, const nlohmann::json& value,
                             std::string_view fallback) {
  Log::Warning("Template " + std::string(templateName) + ": field " + std::string(field) + " has the wrong type (" +
               value.type_name() + "); using " + std::string(fallback));
}

template <>
std::optional<bool> Settings::Convert<bool>(const nlohmann::json& value) {
  // Strict: 0, 1 and "true" are not accepted as booleans.
  if (value.is_boolean()) return value.get<bool>();
  return std::nullopt;
}

template <>
std::optional<int> Settings::Convert<int>(const nlohmann::json& value) {
  // A number written as 3.0 is a floating-point value in JSON and is refused, not rounded.
  if (value.is_number_integer()) {
    auto number = value.get<std::int64_t>();
    // Read as 64 bits first so that 3000000000 is refused rather than wrapped to a negative int.
    if (number >= INT32_MIN && number <= INT32_MAX) return static_cast<int>(number);
  }
  return std::nullopt;
}

template <>
std::optional<float> Settings::Convert<float>(const nlohmann::json& value) {
  // Whole numbers pass too, so a template may write 2 for 2.0.
  if (value.is_number()) return value.get<float>();
  return std::nullopt;
}

template <>
std::optional<double> Settings::Convert<double>(const nlohmann::json& value) {
  if (value.is_number()) return value.get<double>();
  return std::nullopt;
}

template <>
std::optional<std::string> Settings::Convert<std::string>(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  return std::nullopt;
}

template <>
std::optional<Vector2> Settings::Convert<Vector2>(const nlohmann::json& value) {
  auto numbers = Numbers(value, 2, 2);
  if (!numbers) return std::nullopt;
  return Vector2{(*numbers)[0], (*numbers)[1]};
}

template <>
std::optional<Vector3> Settings::Convert<Vector3>(const nlohmann::json& value) {
  auto numbers = Numbers(value, 3, 3);
  if (!numbers) return std::nullopt;
  return Vector3{(*numbers)[0], (*numbers)[1], (*numbers)[2]};
}

template <>
std::optional<Quaternion> Settings::Convert<Quaternion>(const nlohmann::json& value) {
  // Takes three Euler angles in degrees, so [0, 90, 0] is a quarter turn about y; a list of four
  // quaternion parts is refused.
  auto degrees = Convert<Vector3>(value);
  if (!degrees) return std::nullopt;
  return Quaternion::Euler(*degrees);
}

template <>
std::optional<Color> Settings::Convert<Color>(const nlohmann::json& value) {
  auto numbers = Numbers(value, 3, 4);
  if (!numbers) return std::nullopt;
  // Alpha may be left out: [1, 0, 0] becomes opaque red. The values are not clamped.
  return Color{(*numbers)[0], (*numbers)[1], (*numbers)[2], numbers->size() == 4 ? (*numbers)[3] : 1.0f};
}

}  // namespace engine
