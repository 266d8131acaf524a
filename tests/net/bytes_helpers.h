#pragma once
// Byte vectors written the way the protocol tables write them ("02 01 00 00 80 3F"), and
// a round trip through bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "net/byte_writer.h"

namespace net::testing {

inline Bytes Hex(const std::string& text) {
  Bytes bytes;
  std::istringstream in(text);
  std::string pair;
  while (in >> pair) bytes.push_back(static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16)));
  return bytes;
}

// Encodes, decodes and encodes again; both encodings must agree. Returns the decoded
// record for the caller's own checks.
template <class T>
T RoundTrip(const T& record, Bytes* encoding = nullptr) {
  auto bytes = record.Serialize();
  EXPECT_TRUE(bytes) << bytes.Error();
  if (!bytes) return T{};
  auto decoded = T::Deserialize(*bytes);
  EXPECT_TRUE(decoded) << decoded.Error();
  if (!decoded) return T{};
  auto again = decoded->Serialize();
  EXPECT_TRUE(again) << again.Error();
  if (again) {
    EXPECT_EQ(*again, *bytes);
  }
  if (encoding) *encoding = *bytes;
  return *decoded;
}

}  // namespace net::testing
