// Log sinks whose output cannot be written: the game goes on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "wf/core/log.h"

namespace wf {
namespace {

// Runs `body` with standard error replaced by what `make_fd` opens (-1 for
// closed), then puts the real one back.
void with_stderr(const std::function<int()>& make_fd, const std::function<void()>& body) {
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  ASSERT_GE(saved, 0);
  const int replacement = make_fd();
  if (replacement >= 0) {
    ::dup2(replacement, STDERR_FILENO);
    ::close(replacement);
  } else {
    ::close(STDERR_FILENO);
  }
  body();
  std::clearerr(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
}

TEST(LogSinkTest, WritingToAStandardErrorThatFailsNeverThrows) {
  const struct {
    const char* name;
    std::function<int()> make_fd;
  } cases[] = {{"full", [] { return ::open("/dev/full", O_WRONLY | O_CLOEXEC); }},
               {"closed", [] { return -1; }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StderrSink sink;
    const ScopedSink attached(sink);
    bool threw = false;
    with_stderr(c.make_fd, [&] {
      try {
        log::error("a line that cannot be written");
        log::warning("and {} more", 1);
      } catch (...) {
        threw = true;
      }
    });
    EXPECT_FALSE(threw);
  }
}

TEST(LogSinkTest, AFileSinkOnAFullDeviceNeverThrows) {
  FileSink sink("/dev/full");
  ASSERT_TRUE(sink.is_open());
  const ScopedSink attached(sink);
  EXPECT_NO_THROW(log::info("{}", std::string(100000, 'x')));
}

// A sink that fails in its own way must not keep the others from their line.
class ThrowingSink : public LogSink {
 public:
  void write(const LogLine& /*line*/) override { throw std::runtime_error("broken sink"); }
};

TEST(LogSinkTest, AThrowingSinkLeavesTheOthersTheirLines) {
  ThrowingSink broken;
  CaptureSink capture;
  const ScopedSink first(broken);
  const ScopedSink second(capture);
  EXPECT_NO_THROW(log::warning("still told"));
  EXPECT_EQ(capture.count("still told"), 1);
}

}  // namespace
}  // namespace wf
