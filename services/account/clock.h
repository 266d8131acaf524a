#pragma once
// Whole seconds since 1970-01-01 00:00 UTC, injectable so tests can move time on.
#include <cstdint>
#include <functional>

namespace account {

using Clock = std::function<std::int64_t()>;

Clock SystemClock();

}  // namespace account
