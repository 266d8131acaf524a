/*
 * Formats each diagnostic line with its time and level and writes it to standard error under one
 * lock, so lines from several threads do not mix.
 */
#include "services/account/service_log.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

namespace account::log {
namespace {

void Write(std::string_view level, std::string_view line) {
  // One mutex serves all three levels, since they share this function.
  static std::mutex mutex;
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  std::string text = std::string(stamp) + " " + std::string(level) + " " + std::string(line) + "\n";
  std::lock_guard lock(mutex);
  std::fputs(text.c_str(), stderr);
}

}  // namespace

void Info(std::string_view line) { Write("info", line); }
void Warning(std::string_view line) { Write("warning", line); }
void Error(std::string_view line) { Write("error", line); }

}  // namespace account::log
