/*
 * Turns a result row's text columns into typed values; NULL and a column beyond the row read as 0
 * or an empty text.
 */
#include "services/account/sql_connection.h"

#include <charconv>

namespace account {

std::int64_t SqlRow::Integer(std::size_t column) const {
  if (column >= columns_.size() || !columns_[column]) return 0;
  const std::string& text = *columns_[column];
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12x", an empty text and a number too large for 64 bits all throw.
  if (error != std::errc() || end != text.data() + text.size())
    throw SqlError("column " + std::to_string(column) + " is not an integer", false);
  return value;
}

std::string SqlRow::Text(std::size_t column) const {
  if (column >= columns_.size() || !columns_[column]) return {};
  return *columns_[column];
}

}  // namespace account
