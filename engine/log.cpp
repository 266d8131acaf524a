/*
 * Sends log lines to one replaceable sink, standard error unless another is set. Writing a line
 * and swapping the sink take the same mutex, so a swap waits for the line in progress. LogCapture
 * uses that swap to collect lines for its lifetime and then puts back the sink it found.
 */
#include "engine/log.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

// Indexed by LogLevel's value, so the order has to match the enum.
constexpr const char* PREFIXES[] = {"[info] ", "[warning] ", "[error] "};

void WriteToStandardError(LogLevel level, std::string_view line) {
  // The explicit length is needed because a string_view need not end in a zero byte.
  std::fprintf(stderr, "%s%.*s\n", PREFIXES[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
}

Log::Sink& CurrentSink() {
  static Log::Sink sink = WriteToStandardError;
  return sink;
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
  // Pool threads log too; one line must never interleave with another.
  std::lock_guard lock(SinkMutex());
  // Called with the lock held, so a sink must not log or replace the sink itself: the mutex is not
  // recursive.
  CurrentSink()(level, line);
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  Sink previous = std::move(CurrentSink());
  // An empty sink brings back standard error, so Write has something callable to use.
  CurrentSink() = sink ? std::move(sink) : Sink(WriteToStandardError);
  return previous;
}

Log::Sink Log::TimeStampedStandardOutput() {
  return [](LogLevel level, std::string_view line) {
    std::string stamp = TimeStamp(std::chrono::system_clock::now());
    std::fprintf(stdout, "%s %s%.*s\n", stamp.c_str(), PREFIXES[static_cast<int>(level)],
                 static_cast<int>(line.size()), line.data());
    // A piped standard output is block-buffered; a server's log must not lag behind it.
    std::fflush(stdout);
  };
}

std::string Log::TimeStamp(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  // Rounds down rather than towards zero, so the milliseconds stay in 0..999 before 1970 too:
  // -0.25 s becomes second -1 plus 750 ms.
  auto whole = floor<std::chrono::seconds>(time);
  std::time_t seconds = system_clock::to_time_t(whole);
  auto milliseconds = duration_cast<std::chrono::milliseconds>(time - whole).count();
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  std::snprintf(text + length, sizeof text - length, ".%03d", static_cast<int>(milliseconds));
  return text;
}

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

// Captures that overlap must end in the reverse order of their creation, since each restores the
// sink it replaced.
LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  for (const Line& line : lines_)
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
