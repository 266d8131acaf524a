/*
 * Runs posted work on one shared asio pool, created by the first Post and taken away by Join. A
 * mutex guards the pool pointer, not the work itself.
 */
#include "engine/thread_pool.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/log.h"

#include <asio/post.hpp>
#include <asio/thread_pool.hpp>

namespace engine {
namespace {

std::mutex& PoolMutex() {
  static std::mutex mutex;
  return mutex;
}

std::unique_ptr<asio::thread_pool>& Pool() {
  static std::unique_ptr<asio::thread_pool> pool;
  return pool;
}

}  // namespace

void ThreadPool::Post(std::function<void()> work) {
  std::lock_guard lock(PoolMutex());
  if (!Pool()) {
    // hardware_concurrency may return 0 when the count is unknown, which becomes 2 threads; 16
    // cores are held to 8.
    std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 8);
    Pool() = std::make_unique<asio::thread_pool>(threads);
  }
  asio::post(*Pool(), [work = std::move(work)] {
    // An escaping exception would end the worker thread and the process with it.
    try {
      work();
    } catch (const std::exception& error) {
      Log::Error(std::string("Background work failed: ") + error.what());
    } catch (...) {
      Log::Error("Background work failed");
    }
  });
}

void ThreadPool::Join() {
  std::unique_ptr<asio::thread_pool> pool;
  {
    std::lock_guard lock(PoolMutex());
    // Taken out under the lock but joined outside it, so running work can still call Post without
    // a deadlock; that Post starts a new pool.
    pool = std::move(Pool());
  }
  if (pool) pool->join();
}

}  // namespace engine
