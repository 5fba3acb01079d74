// What libc++ 13 lacks of the C++20 library the game uses: std::bit_cast,
// std::ranges::count, floating-point to_chars / from_chars, and std::jthread
// with its stop token. Given to every C++ file of the web build; a newer
// toolchain has all of it and this file goes away.
#pragma once
#ifdef __cplusplus

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace std {

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

namespace ranges {
struct count_fn {
  template <class Range, class T>
  auto operator()(Range&& range, const T& value) const {
    return std::count(std::begin(range), std::end(range), value);
  }
};
inline constexpr count_fn count{};
}  // namespace ranges

namespace wf_bridge {
// The shortest text that reads back as `value`, as to_chars gives it.
template <class Float>
to_chars_result shortest(char* first, char* last, Float value) {
  char text[64];
  int written = 0;
  for (int digits = 1; digits <= 17; ++digits) {
    written = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (static_cast<Float>(std::strtod(text, nullptr)) == value) break;
  }
  if (written < 0 || written > last - first) return {last, errc::value_too_large};
  std::memcpy(first, text, static_cast<std::size_t>(written));
  return {first + written, errc{}};
}

template <class Float>
from_chars_result read(const char* first, const char* last, Float& value) {
  // strtod takes a terminated string, and more forms than from_chars does
  // (leading space, '+', hexadecimal), which are refused here first.
  const std::size_t length = static_cast<std::size_t>(last - first);
  if (length == 0 || length >= 128 || *first == '+' || *first == ' ' || *first == '\t') {
    return {first, errc::invalid_argument};
  }
  char text[128];
  std::memcpy(text, first, length);
  text[length] = '\0';
  if (std::strchr(text, 'x') != nullptr || std::strchr(text, 'X') != nullptr) {
    return {first, errc::invalid_argument};
  }
  char* end = nullptr;
  const double read = std::strtod(text, &end);
  if (end == text) return {first, errc::invalid_argument};
  value = static_cast<Float>(read);
  return {first + (end - text), errc{}};
}
}  // namespace wf_bridge

inline to_chars_result to_chars(char* first, char* last, float value) {
  return wf_bridge::shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return wf_bridge::shortest(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return wf_bridge::read(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return wf_bridge::read(first, last, value);
}

// A stop token and a joining thread, enough for one worker that checks its
// token.
class stop_token {
 public:
  stop_token() = default;
  explicit stop_token(std::shared_ptr<std::atomic<bool>> stop) : stop_(std::move(stop)) {}
  bool stop_requested() const noexcept { return stop_ && stop_->load(); }

 private:
  std::shared_ptr<std::atomic<bool>> stop_;
};

class jthread {
 public:
  jthread() = default;
  template <class F>
  explicit jthread(F&& body) : stop_(std::make_shared<std::atomic<bool>>(false)) {
    thread_ = std::thread(
        [body = std::forward<F>(body), token = stop_token(stop_)]() mutable { body(token); });
  }
  jthread(jthread&&) noexcept = default;
  jthread& operator=(jthread&& other) noexcept {
    stop_and_join();
    thread_ = std::move(other.thread_);
    stop_ = std::move(other.stop_);
    return *this;
  }
  ~jthread() { stop_and_join(); }
  bool joinable() const noexcept { return thread_.joinable(); }
  void join() { thread_.join(); }
  bool request_stop() noexcept {
    if (!stop_) return false;
    stop_->store(true);
    return true;
  }

 private:
  void stop_and_join() {
    if (!thread_.joinable()) return;
    request_stop();
    thread_.join();
  }
  std::thread thread_;
  std::shared_ptr<std::atomic<bool>> stop_;
};

}  // namespace std

#endif
