#pragma once
// Development log: levelled lines sent to any number of sinks.
//
// Lines are developer aids; nothing in the game reacts to them. Tests attach
// a capture sink and compare whole lines.

#include <fmt/format.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

enum class LogLevel { info, warning, error };

std::string_view to_string(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void write(const LogLine& line) = 0;
};

// Keeps every line; for tests and for the host's --log file.
class CaptureSink : public LogSink {
 public:
  void write(const LogLine& line) override { lines_.push_back(line); }
  const std::vector<LogLine>& lines() const { return lines_; }
  std::vector<std::string> texts() const;
  // Number of lines whose text equals `text` exactly.
  int count(std::string_view text) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
};

// Writes "[level] text" lines to a file; flushed per line so a crash keeps them.
class FileSink : public LogSink {
 public:
  explicit FileSink(const std::string& path);
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;
  bool is_open() const { return file_ != nullptr; }
  void write(const LogLine& line) override;

 private:
  std::FILE* file_ = nullptr;
};

class StderrSink : public LogSink {
 public:
  explicit StderrSink(LogLevel minimum = LogLevel::info) : minimum_(minimum) {}
  void write(const LogLine& line) override;

 private:
  LogLevel minimum_;
};

namespace log {

// Sinks are held by the caller; the log keeps a non-owning list. Attach and
// detach happen on the main thread; writes may come from any thread.
void attach(LogSink& sink);
void detach(LogSink& sink);

void write(LogLevel level, std::string text);

template <typename... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
  write(LogLevel::info, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void warning(fmt::format_string<Args...> format, Args&&... args) {
  write(LogLevel::warning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
  write(LogLevel::error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace log

// Writes `text` to `out` (standard output or error) as far as the stream
// takes it: a closed or full stream loses the text, and never stops the
// program.
void print_text(std::FILE* out, std::string_view text);

template <typename... Args>
void print(std::FILE* out, fmt::format_string<Args...> format, Args&&... args) {
  print_text(out, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void print(fmt::format_string<Args...> format, Args&&... args) {
  print_text(stdout, fmt::format(format, std::forward<Args>(args)...));
}

// Attaches a sink for the lifetime of this object.
class ScopedSink {
 public:
  explicit ScopedSink(LogSink& sink) : sink_(sink) { log::attach(sink_); }
  ~ScopedSink() { log::detach(sink_); }
  ScopedSink(const ScopedSink&) = delete;
  ScopedSink& operator=(const ScopedSink&) = delete;

 private:
  LogSink& sink_;
};

}  // namespace wf
