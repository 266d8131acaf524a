/*
 * Checks that posted work runs on another thread and that a throwing job is logged without keeping
 * the next one from running. Join comes before the log is read, so the failed job is done by then.
 */
#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/thread_pool.h"

namespace engine {
namespace {

TEST(ThreadPool, RunsWorkOffTheCallingThreadAndSurvivesAThrow) {
  LogCapture log;
  std::promise<std::thread::id> ranOn;
  ThreadPool::Post([] { throw std::runtime_error("socket closed"); });
  ThreadPool::Post([&ranOn] { ranOn.set_value(std::this_thread::get_id()); });
  auto result = ranOn.get_future();
  ASSERT_EQ(result.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_NE(result.get(), std::this_thread::get_id());
  ThreadPool::Join();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "socket closed"));
}

}  // namespace
}  // namespace engine
