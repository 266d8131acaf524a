// The value encodings beneath every record: integer widths, texts with UTF-16 counts,
// and what the reader does with bytes that cannot be what they claim.
#include <gtest/gtest.h>

#include <string>

#include "net/byte_reader.h"
#include "net/byte_writer.h"
#include "net/serializable_data.h"
#include "tests/net/bytes_helpers.h"

namespace net {
namespace {

using testing::Hex;

// Returns the encoded count and text, cut to writer.Size() because the buffer is not assumed to
// end where the writing did. `error`, when given, is overwritten on each call, with an empty
// string on success, so one variable serves several calls.
Bytes WriteText(const std::string& text, TextCount width, std::string* error = nullptr) {
  Bytes bytes;
  ByteWriter writer(&bytes);
  writer.Text(text, width);
  if (error) *error = writer.Error();
  bytes.resize(writer.Size());
  return bytes;
}

TEST(TextEncoding, CountsUtf16CodeUnitsNotBytes) {
  // This character takes two bytes in UTF-8 but one unit in UTF-16, so the count is 1 while two
  // bytes follow.
  EXPECT_EQ(WriteText("\xC3\xA9", TextCount::Byte), Hex("01 C3 A9"));
  // Outside the basic plane a character is a surrogate pair: two units.
  EXPECT_EQ(WriteText("\xF0\x9F\x98\x80", TextCount::Byte), Hex("02 F0 9F 98 80"));
  EXPECT_EQ(WriteText("", TextCount::Int16), Hex("00 00"));
  EXPECT_EQ(WriteText("ab", TextCount::UInt16), Hex("02 00 61 62"));

  // Two texts and a byte back to back. The reader must turn counts of units into the right number
  // of bytes, four for the first text and two for the second, or the final 07 would be misread.
  Bytes input = Hex("02 F0 9F 98 80 01 C3 A9 07");
  ByteReader reader(input);
  std::string emoji, accented;
  std::uint8_t after = 0;
  reader.Text(emoji);
  reader.Text(accented);
  reader.Byte(after);
  EXPECT_FALSE(reader.Failed()) << reader.Error();
  EXPECT_EQ(emoji, "\xF0\x9F\x98\x80");
  EXPECT_EQ(accented, "\xC3\xA9");
  EXPECT_EQ(after, 7);
}

TEST(TextEncoding, WriterRefusesTextsItsCountCannotExpress) {
  std::string error;
  // The limit itself still fits: one count byte plus 255 characters gives 256 bytes.
  EXPECT_EQ(WriteText(std::string(255, 'x'), TextCount::Byte, &error).size(), 256u);
  EXPECT_EQ(error, "");

  WriteText(std::string(256, 'x'), TextCount::Byte, &error);
  EXPECT_NE(error.find("longer than its count allows (255)"), std::string::npos) << error;
  // 128 two-unit characters are 256 units although the string has only 128 characters.
  std::string pairs;
  for (int i = 0; i < 128; ++i) pairs += "\xF0\x9F\x98\x80";
  WriteText(pairs, TextCount::Byte, &error);
  EXPECT_NE(error, "");

  // A two-byte count takes 256 easily, but it is signed: 32767 is its largest value, so 32768 is
  // the first length refused.
  WriteText(std::string(256, 'x'), TextCount::Int16, &error);
  EXPECT_EQ(error, "");
  WriteText(std::string(32768, 'x'), TextCount::Int16, &error);
  EXPECT_NE(error, "");

  WriteText("bad \xFF byte", TextCount::Byte, &error);
  EXPECT_NE(error.find("UTF-8"), std::string::npos) << error;
}

// Each case gives the bytes, the width of the count and a fragment of the expected error, so the
// tests check the reason for the failure and not just that there was one.
TEST(TextEncoding, ReaderRejectsTextsThatAreNotWhatTheirCountSays) {
  struct Case {
    const char* name;
    const char* bytes;
    TextCount width;
    const char* error;
  };
  // The count is in units, so "01 C3" fails because C3 announces a second byte that is not there,
  // and "01 F0 9F 98 80" because its character needs two units. "FF FF" is 65535 when read
  // unsigned, more than the data holds, but -1 when read signed.
  const Case cases[] = {
      {"count beyond the bytes", "03 61 62", TextCount::Byte, "end of data"},
      {"huge count", "FF FF 61", TextCount::UInt16, "end of data"},
      {"character cut at the end", "01 C3", TextCount::Byte, "end of data"},
      {"missing count", "", TextCount::Byte, "end of data"},
      {"stray continuation byte", "01 80", TextCount::Byte, "invalid UTF-8"},
      {"not UTF-8 at all", "01 FF", TextCount::Byte, "invalid UTF-8"},
      {"overlong encoding", "01 C0 80", TextCount::Byte, "invalid UTF-8"},
      {"encoded surrogate", "01 ED A0 80", TextCount::Byte, "invalid UTF-8"},
      {"count ends inside a surrogate pair", "01 F0 9F 98 80", TextCount::Byte, "inside a character"},
      {"negative count", "FF FF", TextCount::Int16, "negative count"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes input = Hex(c.bytes);
    ByteReader reader(input);
    std::string text = "untouched";
    reader.Text(text, c.width);
    EXPECT_TRUE(reader.Failed());
    EXPECT_NE(reader.Error().find(c.error), std::string::npos) << reader.Error();
    // A failed text leaves its target alone, whereas a number read after the failure is set to
    // zero, as the 5 below shows.
    EXPECT_EQ(text, "untouched");
    // A failed reader stays failed and yields zeros.
    std::int32_t next = 5;
    reader.Int32(next);
    EXPECT_EQ(next, 0);
  }
}

TEST(ValueEncoding, IntegersAreLittleEndianAndNarrowedToTheirLowBytes) {
  Bytes bytes;
  ByteWriter writer(&bytes);
  writer.Int16(-2);
  writer.UInt16(1024);
  writer.Int32(-300);
  // 70000 is 0x11170; the low 16 bits are 0x1170, written as 70 11 and read back as 4464.
  writer.Int16(70000);  // an int sent as int16 keeps its low bytes
  writer.Byte(0x1FF);
  writer.Bool(true);
  writer.Float(-0.5f);
  bytes.resize(writer.Size());
  // In order: -2, 1024, -300, the narrowed 70000, the low byte of 0x1FF, true as 01, and -0.5 as
  // the IEEE float 0xBF000000 with its lowest byte first.
  EXPECT_EQ(bytes, Hex("FE FF 00 04 D4 FE FF FF 70 11 FF 01 00 00 00 BF"));

  ByteReader reader(bytes);
  // The 16-bit values are read into 32-bit integers, so Int16 has to extend the sign: FE FF must
  // become -2, not 65534.
  std::int32_t shortValue = 0, unsignedValue = 0, intValue = 0, narrowed = 0;
  std::uint8_t byte = 0;
  bool flag = false;
  float real = 0;
  reader.Int16(shortValue);
  reader.UInt16(unsignedValue);
  reader.Int32(intValue);
  reader.Int16(narrowed);
  reader.Byte(byte);
  reader.Bool(flag);
  reader.Float(real);
  EXPECT_FALSE(reader.Failed());
  EXPECT_EQ(shortValue, -2);
  EXPECT_EQ(unsignedValue, 1024);
  EXPECT_EQ(intValue, -300);
  EXPECT_EQ(narrowed, 4464);
  EXPECT_EQ(byte, 0xFF);
  EXPECT_TRUE(flag);
  EXPECT_EQ(real, -0.5f);
  EXPECT_EQ(reader.Remaining(), 0u);

  // Nothing remains, so one more byte is enough to fail a reader that had succeeded until now.
  reader.Byte(byte);
  EXPECT_TRUE(reader.Failed());
  EXPECT_NE(reader.Error().find("end of data"), std::string::npos);
}

// No parts give an empty result, and an empty part in the middle adds nothing, not even a
// separator or a length.
TEST(ValueEncoding, CombineConcatenatesInOrder) {
  EXPECT_TRUE(SerializableData::Combine({}).empty());
  EXPECT_EQ(SerializableData::Combine({Hex("01 02"), {}, Hex("03")}), Hex("01 02 03"));
}

}  // namespace
}  // namespace net
