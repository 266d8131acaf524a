/*
 * Pins the byte layout of a tagged value and the rules for reading it back. A value goes out as
 * one tag byte followed by a little-endian payload. Exact hex is checked as well as the way back,
 * because an encoder and a decoder that share a mistake would still agree with each other.
 * Refusals show up as failed results when encoding and as empty optionals from the converting
 * reads.
 */
#include "net/primitive_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/net/bytes_helpers.h"

namespace net {
namespace {

using testing::Hex;
using DataType = PrimitiveData::DataType;

struct EncodingCase {
  const char* name;
  PrimitiveData record;
  const char* bytes;
};

TEST(PrimitiveData, EncodesEachKindAsTabled) {
  const EncodingCase cases[] = {
      {"bool", {DataType::Bool, true}, "00 01"},
      {"byte", {DataType::Byte, std::uint8_t{7}}, "01 07"},
      {"float", {DataType::Float, 1.0f}, "02 00 00 80 3F"},
      {"short", {DataType::Short, std::int16_t{-2}}, "03 FE FF"},
      {"unsigned short", {DataType::UnsignedShort, std::uint16_t{0xBEEF}}, "04 EF BE"},
      {"int", {DataType::Int, 300}, "05 2C 01 00 00"},
      {"text", {DataType::String, std::string("ab")}, "06 02 00 61 62"},
      {"empty text", {DataType::String, std::string()}, "06 00 00"},
      {"vector2 from three floats", {DataType::Vector2, std::vector<float>{0.5f, 1.0f, 9.0f}},
       "07 00 00 00 3F 00 00 80 3F"},
      {"vector3", {DataType::Vector3, std::vector<float>{1.0f, 0.0f, -2.0f}}, "08 00 00 80 3F 00 00 00 00 00 00 00 C0"},
      {"unknown tag", {static_cast<DataType>(12), std::monostate{}}, "0C"},
  };
  // A failed ASSERT ends the whole test, so later rows do not run; the trace names the row that
  // stopped it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto bytes = c.record.Serialize();
    ASSERT_TRUE(bytes) << bytes.Error();
    EXPECT_EQ(*bytes, Hex(c.bytes));
    auto decoded = PrimitiveData::Deserialize(*bytes);
    ASSERT_TRUE(decoded) << decoded.Error();
    EXPECT_EQ(decoded->dataType, c.record.dataType);
    // Compared as bytes, not as values: the Vector2 row holds three floats but sends two, so its
    // decoded vector is shorter than the original while the encodings still match.
    EXPECT_EQ(decoded->Serialize().operator*(), *bytes);
  }
}

TEST(PrimitiveData, DecodesValuesOfTheirOwnKind) {
  auto vector = PrimitiveData::Deserialize(
      PrimitiveData(DataType::Vector3x2, std::vector<float>{1, 2, 3, 4, 5, 6}).Serialize().operator*());
  ASSERT_TRUE(vector);
  ASSERT_NE(vector->Get<std::vector<float>>(), nullptr);
  EXPECT_EQ(*vector->Get<std::vector<float>>(), (std::vector<float>{1, 2, 3, 4, 5, 6}));
  // One tag byte and six 4-byte floats: 1 + 6 * 4 = 25.
  EXPECT_EQ(PrimitiveData(DataType::Vector3x2, std::vector<float>{1, 2, 3, 4, 5, 6}).EncodedSize(), 25u);

  // A tag outside the named kinds has no payload, yet its number is kept so the value can be
  // encoded again.
  auto unknown = PrimitiveData::Deserialize(Hex("0C"));
  ASSERT_TRUE(unknown);
  EXPECT_EQ(static_cast<int>(unknown->dataType), 12);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(unknown->data));

  // A nonzero byte other than 01 also reads as true.
  auto truth = PrimitiveData::Deserialize(Hex("00 02"));
  ASSERT_TRUE(truth);
  EXPECT_EQ(*truth->Get<bool>(), true);

  // The count is 2 although three bytes follow: é takes two bytes but counts once. Reading two
  // bytes would lose the "!".
  auto accented = PrimitiveData::Deserialize(Hex("06 02 00 C3 A9 21"));
  ASSERT_TRUE(accented);
  EXPECT_EQ(*accented->Get<std::string>(), "\xC3\xA9!");
}

TEST(PrimitiveData, RefusesValuesThatDoNotMatchTheirTag) {
  // Encoding does not convert a number to suit its tag. The last row has the right type but five
  // floats where six are needed, and it fails with the same message.
  const PrimitiveData cases[] = {
      {DataType::Byte, 7},  // an int32 under the tag Byte
      {DataType::Bool, std::uint8_t{1}},
      {DataType::Float, std::int32_t{1}},
      {DataType::Vector2, 1.0f},
      {DataType::Vector3x2, std::vector<float>{1, 2, 3, 4, 5}},
  };
  for (const auto& record : cases) {
    auto bytes = record.Serialize();
    EXPECT_FALSE(bytes);
    EXPECT_NE(bytes.Error().find("invalid cast"), std::string::npos) << bytes.Error();
  }
}

TEST(PrimitiveData, StringTagSendsTheTextFormOfAnyValue) {
  auto bytes = PrimitiveData(DataType::String, 1.5f).Serialize();
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, Hex("06 03 00 31 2E 35"));
}

TEST(PrimitiveData, ConvertingReadsFitOrFail) {
  EXPECT_EQ(PrimitiveData(DataType::Int, 200).ToByte(), std::uint8_t{200});
  // Out-of-range numbers give no value instead of wrapping; 300 would otherwise become 44 and -1
  // would become 255.
  EXPECT_EQ(PrimitiveData(DataType::Int, 300).ToByte(), std::nullopt);
  EXPECT_EQ(PrimitiveData(DataType::Int, -1).ToByte(), std::nullopt);
  EXPECT_EQ(PrimitiveData(DataType::String, std::string("7")).ToByte(), std::uint8_t{7});
  EXPECT_EQ(PrimitiveData(DataType::String, std::string("seven")).ToInt(), std::nullopt);
  EXPECT_EQ(PrimitiveData(DataType::Float, 2.5f).ToInt(), 2);  // half to even
  EXPECT_EQ(PrimitiveData(DataType::Float, std::nanf("")).ToInt(), std::nullopt);
  EXPECT_EQ(PrimitiveData(DataType::Short, std::int16_t{-3}).ToFloat(), -3.0f);
  EXPECT_EQ(PrimitiveData(DataType::Byte, std::uint8_t{2}).ToBool(), true);
  EXPECT_EQ(PrimitiveData(DataType::String, std::string("False")).ToBool(), false);
  EXPECT_EQ(PrimitiveData(DataType::Vector2, std::vector<float>{1, 2}).ToFloat(), std::nullopt);
  EXPECT_EQ(PrimitiveData(static_cast<DataType>(12), std::monostate{}).ToByte(), std::nullopt);
  EXPECT_EQ(PrimitiveData(DataType::Bool, true).ToText(), "True");
  EXPECT_EQ(PrimitiveData(DataType::Int, -42).ToText(), "-42");
}

TEST(PrimitiveDataWithConnectionId, PrefixesTheConnectionNumber) {
  // The connection number is the second argument but the first byte sent, ahead of the tag 07.
  PrimitiveDataWithConnectionId record(PrimitiveData(DataType::Vector2, std::vector<float>{0.5f, 1.0f}), 3);
  Bytes bytes;
  auto decoded = testing::RoundTrip(record, &bytes);
  EXPECT_EQ(bytes, Hex("03 07 00 00 00 3F 00 00 80 3F"));
  EXPECT_EQ(decoded.connectionId, 3);
  EXPECT_EQ(decoded.data.dataType, DataType::Vector2);
}

}  // namespace
}  // namespace net
