#include <chrono>

#include <gtest/gtest.h>

#include "engine/log.h"

namespace engine {
namespace {

TEST(LogTimeStamp, ShowsTheUtcTimeToTheMillisecond) {
  using namespace std::chrono;
  // 2026-12-24 12:15:05.123 UTC, and the first instant of a day.
  system_clock::time_point time{seconds(1798114505) + milliseconds(123)};
  EXPECT_EQ(Log::TimeStamp(time), "2026-12-24 12:15:05.123");
  EXPECT_EQ(Log::TimeStamp(system_clock::time_point{seconds(86400) + microseconds(999)}), "1970-01-02 00:00:00.000");
}

}  // namespace
}  // namespace engine
