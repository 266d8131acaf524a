#pragma once
// The numbers a host gives its connections, in order of connection from a first number.
// A number is never given twice while the host is open, so a record naming a client that
// has left can never reach one who came later. Numbers travel as one byte: once 255 is
// given, the host refuses further connections instead of reusing one.
#include <optional>

namespace net {

class ConnectionNumbers {
 public:
  static constexpr int LAST = 255;

  explicit ConnectionNumbers(int first = 1) : next(first) {}

  // The next number, or none once they are used up.
  std::optional<int> Take() {
    if (next > LAST) return std::nullopt;
    return next++;
  }

 private:
  int next;
};

}  // namespace net
