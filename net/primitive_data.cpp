/*
 * Holds one tagged value and moves it between memory, text and the wire. The tag, dataType,
 * decides the encoding, while the variant, data, holds the value; the two can disagree, and
 * WriteValue is where that is found out. Writing is strict about the held type except under the
 * String tag, which sends the text form. The To methods ignore the tag, convert from whatever is
 * held and give nullopt when that cannot be done. Read sets the tag first and then stores the
 * matching alternative.
 */
#include "net/primitive_data.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace net {
namespace {

using DataType = PrimitiveData::DataType;

// Indexed by the tag's number, so the table must follow the enumeration's order. A number past its
// end gives "none" instead of reading outside the array.
const char* TagName(DataType tag) {
  static constexpr const char* names[] = {"Bool", "Byte",   "Float",   "Short",   "UnsignedShort",
                                          "Int",  "String", "Vector2", "Vector3", "Vector3x2"};
  auto index = static_cast<std::size_t>(tag);
  return index < std::size(names) ? names[index] : "none";
}

const char* KindName(const PrimitiveData::Value& data) {
  // In the order of the Value alternatives.
  static constexpr const char* names[] = {"no value", "a bool",   "a byte", "a float",      "an int16",
                                          "a uint16", "an int32", "a text", "a float array"};
  return names[data.index()];
}

// Shared by WriteValue and Read, which keeps both sides at the same length: a Vector3x2 is 6
// floats, 24 bytes after the tag.
std::size_t VectorLength(DataType tag) {
  switch (tag) {
    case DataType::Vector2: return 2;
    case DataType::Vector3: return 3;
    case DataType::Vector3x2: return 6;
    default: return 0;
  }
}

std::string FloatText(float value) {
  char buffer[32];
  // Gives the shortest text that parses back to the same float, whatever the locale: 0.1f becomes
  // "0.1". No terminator is written, hence the explicit end.
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

template <class T>
std::optional<T> ParseText(const std::string& text) {
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be the number. "12a" stops early and is refused, as are " 12" and "+12",
  // because from_chars skips neither blanks nor a plus sign.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The value when it is a number; a bool counts as 0 or 1.
std::optional<double> HeldNumber(const PrimitiveData::Value& data) {
  return std::visit(
      [](const auto& value) -> std::optional<double> {
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(value)>>) {
          return static_cast<double>(value);
        } else {
          return std::nullopt;
        }
      },
      data);
}

// Integers exactly, floats rounded half to even as a numeric conversion does, texts parsed.
template <class T>
std::optional<T> ToInteger(const PrimitiveData::Value& data) {
  // A double holds each int32 exactly, so one range check serves the different sources. A float
  // 2.5 gives 2 and 3.5 gives 4, but the text "2.5" gives nothing because it is parsed as an
  // integer.
  std::optional<double> number;
  if (auto text = std::get_if<std::string>(&data)) {
    if (auto parsed = ParseText<long long>(*text)) number = static_cast<double>(*parsed);
  } else if (auto real = std::get_if<float>(&data)) {
    // NaN has to be stopped here: it compares false with both limits below and would reach the
    // cast.
    if (std::isfinite(*real)) number = std::nearbyint(*real);
  } else {
    number = HeldNumber(data);
  }
  // Checked after rounding and before the cast, which is undefined for values out of range. For a
  // byte, 255.4 rounds to 255 and passes, while 255.5 rounds to 256 and is refused.
  if (!number || *number < std::numeric_limits<T>::min() || *number > std::numeric_limits<T>::max()) {
    return std::nullopt;
  }
  return static_cast<T>(*number);
}

std::string InvalidCast(const PrimitiveData& record) {
  std::string held = KindName(record.data);
  // The length replaces the general name because it is often the reason: a Vector3 tag over 2
  // floats is reported as "holds 2 floats".
  if (const auto* values = record.Get<std::vector<float>>()) held = std::to_string(values->size()) + " floats";
  return std::string("invalid cast: a PrimitiveData tagged ") + TagName(record.dataType) + " holds " + held;
}

// Does not convert: an Int tag over a byte fails even though the number would fit, so the tag and
// the stored type have to be set together.
template <class T, class Put>
void WriteExactly(ByteWriter& writer, const PrimitiveData& record, Put put) {
  if (const T* value = record.Get<T>()) {
    put(*value);
  } else {
    writer.Fail(InvalidCast(record));
  }
}

// Reads into a fresh T whose type then selects the variant alternative when the result is assigned
// to data.
template <class T, class Take>
T ReadValue(Take take) {
  T value{};
  take(value);
  return value;
}

}  // namespace

std::optional<std::uint8_t> PrimitiveData::ToByte() const { return ToInteger<std::uint8_t>(data); }

std::optional<std::int32_t> PrimitiveData::ToInt() const { return ToInteger<std::int32_t>(data); }

std::optional<float> PrimitiveData::ToFloat() const {
  if (auto text = std::get_if<std::string>(&data)) return ParseText<float>(*text);
  // Large integers can lose their last digits here: 16777217 becomes 16777216.
  if (auto number = HeldNumber(data)) return static_cast<float>(*number);
  return std::nullopt;
}

// Texts match in any letter case, but "1" is refused, although a held number 1 is true.
std::optional<bool> PrimitiveData::ToBool() const {
  if (auto text = std::get_if<std::string>(&data)) {
    std::string lower(*text);
    // Takes unsigned char because tolower is undefined for negative values, which bytes outside
    // ASCII can be.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
  }
  if (auto number = HeldNumber(data)) return *number != 0;
  return std::nullopt;
}

std::string PrimitiveData::ToText() const {
  return std::visit(
      [](const auto& value) -> std::string {
        using V = std::decay_t<decltype(value)>;
        // The bool and float branches must stay ahead of the last one: to_string would turn true
        // into "1" and 1.5 into "1.500000". An array of 1 and 2.5 gives "(1, 2.5)".
        if constexpr (std::is_same_v<V, std::monostate>) {
          return "";
        } else if constexpr (std::is_same_v<V, bool>) {
          return value ? "True" : "False";
        } else if constexpr (std::is_same_v<V, float>) {
          return FloatText(value);
        } else if constexpr (std::is_same_v<V, std::string>) {
          return value;
        } else if constexpr (std::is_same_v<V, std::vector<float>>) {
          std::string text = "(";
          for (std::size_t i = 0; i < value.size(); ++i) text += (i ? ", " : "") + FloatText(value[i]);
          return text + ")";
        } else {
          return std::to_string(value);
        }
      },
      data);
}

// The tag goes out before the value is checked, so a mismatch leaves a lone tag byte and a failed
// writer. An int32 of 42 under String is sent as the tag, a count of 2 and "42".
void PrimitiveData::WriteValue(ByteWriter& writer) const {
  writer.Byte(dataType);
  switch (dataType) {
    case DataType::Bool: return WriteExactly<bool>(writer, *this, [&](bool v) { writer.Bool(v); });
    case DataType::Byte: return WriteExactly<std::uint8_t>(writer, *this, [&](std::uint8_t v) { writer.Byte(v); });
    case DataType::Float: return WriteExactly<float>(writer, *this, [&](float v) { writer.Float(v); });
    case DataType::Short: return WriteExactly<std::int16_t>(writer, *this, [&](std::int16_t v) { writer.Int16(v); });
    case DataType::UnsignedShort:
      return WriteExactly<std::uint16_t>(writer, *this, [&](std::uint16_t v) { writer.UInt16(v); });
    case DataType::Int: return WriteExactly<std::int32_t>(writer, *this, [&](std::int32_t v) { writer.Int32(v); });
    // Any value may stand under this tag; its text form is sent.
    case DataType::String: return writer.Text(ToText(), TextCount::UInt16);
    case DataType::Vector2:
    case DataType::Vector3:
    case DataType::Vector3x2: {
      std::size_t length = VectorLength(dataType);
      const auto* values = Get<std::vector<float>>();
      // Longer arrays are accepted and cut to the tag's length: a Vector2 over 3 floats sends the
      // first 2.
      if (!values || values->size() < length) return writer.Fail(InvalidCast(*this));
      for (std::size_t i = 0; i < length; ++i) writer.Float((*values)[i]);
      return;
    }
  }
}

void PrimitiveData::Read(ByteReader& reader) {
  reader.Byte(dataType);
  switch (dataType) {
    case DataType::Bool: data = ReadValue<bool>([&](bool& v) { reader.Bool(v); }); return;
    case DataType::Byte: data = ReadValue<std::uint8_t>([&](std::uint8_t& v) { reader.Byte(v); }); return;
    case DataType::Float: data = ReadValue<float>([&](float& v) { reader.Float(v); }); return;
    case DataType::Short: data = ReadValue<std::int16_t>([&](std::int16_t& v) { reader.Int16(v); }); return;
    case DataType::UnsignedShort:
      data = ReadValue<std::uint16_t>([&](std::uint16_t& v) { reader.UInt16(v); });
      return;
    case DataType::Int: data = ReadValue<std::int32_t>([&](std::int32_t& v) { reader.Int32(v); }); return;
    case DataType::String:
      data = ReadValue<std::string>([&](std::string& v) { reader.Text(v, TextCount::UInt16); });
      return;
    case DataType::Vector2:
    case DataType::Vector3:
    case DataType::Vector3x2:
      // The float count is not on the wire; it follows from the tag just read.
      data = ReadValue<std::vector<float>>([&](std::vector<float>& v) { reader.Floats(v, VectorLength(dataType)); });
      return;
  }
  // Reached for a tag that no case lists: the earlier value is dropped, so it cannot pass for one
  // that was received.
  data = std::monostate{};
}

}  // namespace net
