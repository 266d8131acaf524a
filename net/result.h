#pragma once
// A value, or the reason there is none. Encoding and decoding report failures this way
// so that a bad packet never throws into the game loop.
#include <optional>
#include <string>
#include <utility>

namespace net {

template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  static Result Failure(std::string error) { return Result(std::nullopt, std::move(error)); }

  explicit operator bool() const { return value_.has_value(); }
  T& operator*() & { return *value_; }
  const T& operator*() const& { return *value_; }
  T&& operator*() && { return std::move(*value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  // Empty when there is a value.
  const std::string& Error() const { return error_; }

 private:
  Result(std::nullopt_t, std::string error) : error_(std::move(error)) {}

  std::optional<T> value_;
  std::string error_;
};

}  // namespace net
