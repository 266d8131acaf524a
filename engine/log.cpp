#include "engine/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

void WriteToStandardError(LogLevel level, std::string_view line) {
  static constexpr const char* prefixes[] = {"[info] ", "[warning] ", "[error] "};
  std::fprintf(stderr, "%s%.*s\n", prefixes[static_cast<int>(level)], static_cast<int>(line.size()),
               line.data());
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
  CurrentSink()(level, line);
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = sink ? std::move(sink) : Sink(WriteToStandardError);
  return previous;
}

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  for (const Line& line : lines_)
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
