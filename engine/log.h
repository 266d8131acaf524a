#pragma once
// The one diagnostic log: information, warning and error lines, each a fixed text
// with values appended by the caller. Tests install a sink to read what was logged.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  static void Write(LogLevel level, std::string_view line);

  // Replaces the sink (standard error by default); returns the previous one.
  static Sink SetSink(Sink sink);

  // Writes to standard output, each line after its UTC time to the millisecond, for a
  // server's console and the files it is piped into.
  static Sink TimeStampedStandardOutput();
  // "2026-12-24 12:15:05.123", as that sink writes it.
  static std::string TimeStamp(std::chrono::system_clock::time_point time);
};

// Records every line while alive and restores the previous sink afterwards.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(LogLevel level, std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  Log::Sink previous_;
};

}  // namespace engine
