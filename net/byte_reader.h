#pragma once
// Reads the wire encodings of single values from bytes it never reads past. Running out
// of bytes, or meeting a text that cannot be what its count claims, stops the reader:
// every later read yields zero and the first reason stays in Error().
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/byte_writer.h"

namespace net {

class ByteReader {
 public:
  static constexpr bool READING = true;

  // The reader only looks at the bytes; they must outlive it.
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  explicit ByteReader(Bytes&&) = delete;

  template <class T>
  void Byte(T& value) { value = static_cast<T>(Take<std::uint8_t, 1>()); }
  // Any non-zero byte is true.
  void Bool(bool& value) { value = Take<std::uint8_t, 1>() != 0; }
  template <class T>
  void Int16(T& value) { value = static_cast<T>(static_cast<std::int16_t>(Take<std::uint16_t, 2>())); }
  template <class T>
  void UInt16(T& value) { value = static_cast<T>(Take<std::uint16_t, 2>()); }
  template <class T>
  void Int32(T& value) { value = static_cast<T>(static_cast<std::int32_t>(Take<std::uint32_t, 4>())); }
  void Float(float& value) { value = std::bit_cast<float>(Take<std::uint32_t, 4>()); }

  template <std::size_t N>
  void Floats(std::array<float, N>& values) {
    for (float& value : values) Float(value);
  }
  void Floats(std::vector<float>& values, std::size_t count);

  void Text(std::string& text, TextCount width = TextCount::Byte);

  void Count(std::size_t& count) { Byte(count); }

  template <class T>
  void Record(T& record) { T::Fields(*this, record); }
  template <class T>
  void Records(std::vector<T>& records, std::size_t count) {
    // Each entry takes at least a byte, so a count the input cannot hold stops here
    // instead of allocating for it.
    if (count > Remaining()) return Fail(EndOfData(count));
    records.assign(count, T{});
    for (T& record : records) {
      Record(record);
      if (Failed()) return;
    }
  }
  template <class T>
  void List(std::vector<T>& records) {
    std::size_t count = 0;
    Count(count);
    Records(records, count);
  }
  template <class T>
  T& First(std::vector<T>& records) {
    records.assign(1, T{});
    return records.front();
  }

  void Fail(std::string reason);
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  std::size_t Position() const { return position_; }
  std::size_t Remaining() const { return bytes_.size() - position_; }

 private:
  template <class U, std::size_t N>
  U Take() {
    if (Remaining() < N) {
      Fail(EndOfData(N));
      return 0;
    }
    U value = 0;
    for (std::size_t i = 0; i < N; ++i) value |= static_cast<U>(static_cast<U>(bytes_[position_ + i]) << (8 * i));
    position_ += N;
    return value;
  }
  std::string EndOfData(std::size_t wanted) const;

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
  std::string error_;
};

}  // namespace net
