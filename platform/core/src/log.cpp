#include "wf/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace wf {

std::string_view to_string(LogLevel level) {
  switch (level) {
    case LogLevel::info:
      return "info";
    case LogLevel::warning:
      return "warning";
    case LogLevel::error:
      return "error";
  }
  return "info";
}

std::vector<std::string> CaptureSink::texts() const {
  std::vector<std::string> out;
  out.reserve(lines_.size());
  for (const LogLine& line : lines_) out.push_back(line.text);
  return out;
}

int CaptureSink::count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const LogLine& l) { return l.text == text; }));
}

FileSink::FileSink(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {}

FileSink::~FileSink() {
  if (file_ != nullptr) std::fclose(file_);
}

void print_text(std::FILE* out, std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) std::clearerr(out);
  if (out == stdout && std::fflush(out) != 0) std::clearerr(out);
}

namespace {
// A line that cannot be written (a full disk, a closed stream) is lost: the
// log is a developer aid and must never stop the game.
void put_line(std::FILE* out, const LogLine& line) {
  print_text(out, fmt::format("[{}] {}\n", to_string(line.level), line.text));
}
}  // namespace

void FileSink::write(const LogLine& line) {
  if (file_ == nullptr) return;
  put_line(file_, line);
  if (std::fflush(file_) != 0) std::clearerr(file_);
}

void StderrSink::write(const LogLine& line) {
  if (line.level < minimum_) return;
  put_line(stderr, line);
}

namespace {
std::mutex& log_mutex() {
  static std::mutex mutex;
  return mutex;
}
std::vector<LogSink*>& sinks() {
  static std::vector<LogSink*> list;
  return list;
}
}  // namespace

namespace log {

void attach(LogSink& sink) {
  const std::lock_guard lock(log_mutex());
  sinks().push_back(&sink);
}

void detach(LogSink& sink) {
  const std::lock_guard lock(log_mutex());
  std::erase(sinks(), &sink);
}

void write(LogLevel level, std::string text) {
  const std::lock_guard lock(log_mutex());
  const LogLine line{level, std::move(text)};
  for (LogSink* sink : sinks()) {
    try {
      sink->write(line);
    } catch (...) {
      // One failing sink keeps neither the others nor the caller from going on.
    }
  }
}

}  // namespace log
}  // namespace wf
