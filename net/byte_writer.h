#pragma once
// Writes the wire encodings of single values, little-endian and unaligned. Records walk
// their field list with it (see net/record.h); a value the wire cannot express stops the
// writer with an error instead of producing a wrong encoding.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace net {

using Bytes = std::vector<std::uint8_t>;

// Width of a text's character count.
enum class TextCount { Byte, Int16, UInt16 };

class ByteWriter {
 public:
  static constexpr bool READING = false;

  // Writes from the start of the output, over what it holds and growing it when needed;
  // Size() is then the length written, which the caller trims the output to. Without an
  // output the writer only measures, which lets a packet know its size before encoding.
  explicit ByteWriter(Bytes* output = nullptr) : output_(output) {}

  // Wider in-memory values (enumerations, ints) are narrowed by keeping their low bytes.
  template <class T>
  void Byte(T value) { Put<1>(static_cast<std::uint8_t>(value)); }
  void Bool(bool value) { Put<1>(value ? 1u : 0u); }
  template <class T>
  void Int16(T value) { Put<2>(static_cast<std::uint16_t>(value)); }
  template <class T>
  void UInt16(T value) { Put<2>(static_cast<std::uint16_t>(value)); }
  template <class T>
  void Int32(T value) { Put<4>(static_cast<std::uint32_t>(value)); }
  void Float(float value) { Put<4>(std::bit_cast<std::uint32_t>(value)); }

  template <std::size_t N>
  void Floats(const std::array<float, N>& values) {
    for (float value : values) Float(value);
  }
  // A run of floats whose length another field gives.
  void Floats(const std::vector<float>& values, std::size_t count);

  void Text(const std::string& text, TextCount width = TextCount::Byte);

  // A list count: one unsigned byte.
  void Count(std::size_t count);

  template <class T>
  void Record(const T& record) { T::Fields(*this, record); }
  // Elements of a list whose count was already written.
  template <class T>
  void Records(const std::vector<T>& records, std::size_t count) {
    if (records.size() != count) return CountMismatch(records.size(), count);
    for (const T& record : records) Record(record);
  }
  template <class T>
  void List(const std::vector<T>& records) {
    Count(records.size());
    Records(records, records.size());
  }
  // The single entry of a list that travels without its count.
  template <class T>
  const T& First(const std::vector<T>& records) {
    static const T none{};
    if (records.empty()) {
      Fail("a record needs an entry that its list does not have");
      return none;
    }
    return records.front();
  }

  // Keeps the first reason; later writes still count but the output is not to be used.
  void Fail(std::string reason);
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  std::size_t Size() const { return size_; }

 private:
  template <std::size_t N, class U>
  void Put(U value) {
    if (output_) {
      std::uint8_t* at = Reserve(N);
      for (std::size_t i = 0; i < N; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    size_ += N;
  }
  // Room for `count` more bytes at Size().
  std::uint8_t* Reserve(std::size_t count) {
    if (size_ + count > output_->size()) output_->resize(std::max(output_->size() * 2, size_ + count));
    return output_->data() + size_;
  }
  void CountMismatch(std::size_t have, std::size_t count);

  Bytes* output_;
  std::size_t size_ = 0;
  std::string error_;
};

}  // namespace net
