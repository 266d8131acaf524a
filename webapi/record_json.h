#pragma once
// Writes and reads the records of records.h through their member lists. Writing keeps the
// listed order; enumerations travel as their values. Reading leaves absent (or null) members
// at their defaults and ignores unknown ones; a member of the wrong type or out of its range
// throws RecordError naming it.
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "webapi/records.h"

namespace webapi {

using Json = nlohmann::ordered_json;

class RecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
concept JsonRecord = requires { MembersOf(std::type_identity<T>{}); };

template <JsonRecord T>
Json ToJson(const T& record);

template <class T>
inline constexpr bool IS_LIST = false;
template <class T>
inline constexpr bool IS_LIST<std::vector<T>> = true;

template <class T>
Json ValueToJson(const T& value) {
  if constexpr (JsonRecord<T>) {
    return ToJson(value);
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (IS_LIST<T>) {
    Json list = Json::array();
    for (const auto& item : value) list.push_back(ValueToJson(item));
    return list;
  } else {
    return Json(value);
  }
}

template <JsonRecord T>
Json ToJson(const T& record) {
  Json object = Json::object();
  std::apply([&](const auto&... member) { ((object[member.name] = ValueToJson(record.*member.field)), ...); },
             MembersOf(std::type_identity<T>{}));
  return object;
}

template <JsonRecord T>
void FromJson(const nlohmann::json& object, T& record);

template <class T>
void ValueFromJson(const nlohmann::json& value, const char* name, T& out) {
  const auto fail = [&] { throw RecordError(std::string("bad value for \"") + name + "\""); };
  if constexpr (JsonRecord<T>) {
    if (!value.is_object()) fail();
    FromJson(value, out);
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> number{};
    ValueFromJson(value, name, number);
    out = static_cast<T>(number);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) fail();
    out = value.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (value.is_number_unsigned()) {
      const auto number = value.get<std::uint64_t>();
      if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) fail();
      out = static_cast<T>(number);
    } else if (value.is_number_integer()) {
      const auto number = value.get<std::int64_t>();
      if (number < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
          (number > 0 &&
           static_cast<std::uint64_t>(number) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
        fail();
      out = static_cast<T>(number);
    } else {
      fail();
    }
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) fail();
    out = value.get<std::string>();
  } else {
    if (!value.is_array()) fail();
    out.clear();
    for (const auto& item : value) ValueFromJson(item, name, out.emplace_back());
  }
}

template <JsonRecord T>
void FromJson(const nlohmann::json& object, T& record) {
  if (!object.is_object()) throw RecordError("not a JSON object");
  std::apply(
      [&](const auto&... member) {
        ((object.contains(member.name) && !object.at(member.name).is_null()
              ? ValueFromJson(object.at(member.name), member.name, record.*member.field)
              : void()),
         ...);
      },
      MembersOf(std::type_identity<T>{}));
}

// Parses a whole text into a record; throws RecordError when it is not JSON or does not fit.
template <JsonRecord T>
T ParseRecord(std::string_view text) {
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) throw RecordError("not valid JSON");
  T record;
  FromJson(parsed, record);
  return record;
}

// The same without throwing: nothing when the text is not the record; `error` then says why.
template <JsonRecord T>
std::optional<T> TryParseRecord(std::string_view text, std::string* error = nullptr) {
  try {
    return ParseRecord<T>(text);
  } catch (const RecordError& failure) {
    if (error) *error = failure.what();
    return std::nullopt;
  }
}

// Text that is not UTF-8 (a name typed on an odd keyboard) is replaced, never thrown on.
template <JsonRecord T>
std::string ToJsonText(const T& record) {
  return ToJson(record).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace webapi
