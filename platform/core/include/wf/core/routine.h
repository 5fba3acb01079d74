#pragma once
// Resumable routines on C++20 coroutines.
//
//   wf::Routine Splash::load_next(int scene) {
//     co_await wf::wait_seconds(waitTime);
//     while (!load->done()) { ...; co_await wf::next_frame(); }
//   }
//
// A routine is started on a component (Component::start_routine); its first
// step runs at once. The engine resumes it in its frame slot once its wait is
// over, in the order routines were started. Waits always last into a later
// frame: a wait of zero seconds resumes on the next frame.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace wf {

enum class WaitKind : std::uint8_t { none, frame, seconds, physics_step };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::none;  // none again once the routine has ended
    // While a step runs (and so its frame may not go), a stop only marks it;
    // the scheduler ends it once the step has suspended.
    bool stopped = false;
    bool running = false;
    std::uint32_t slot = 0;  // the scheduler's, for as long as the routine lives
    double wait_until = 0;   // game time, for WaitKind::seconds

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    // Frames come from a pool, so that routines started together sit
    // together in memory and a frame of resumes walks them in order.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() { wait = WaitKind::none; }
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  // Hands the coroutine frame over to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Identifies a started routine; stale handles are ignored.
struct RoutineHandle {
  std::uint32_t index = 0;
  std::uint32_t serial = 0;
  bool empty() const { return serial == 0; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

namespace detail {
// The current engine's clock, as waits need it: game time since start, the
// frame count and the number of physics steps begun. Kept up to date by the
// engine each frame and each step.
struct RoutineClock {
  double time = 0;
  std::uint64_t frame = 0;
  std::uint64_t physics_step = 0;
};
inline RoutineClock routine_clock_now;
inline double routine_clock() {
  return routine_clock_now.time;
}
inline std::uint64_t routine_frame() {
  return routine_clock_now.frame;
}
}  // namespace detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::frame; }
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::seconds;
    h.promise().wait_until = detail::routine_clock() + seconds;
  }
  void await_resume() const noexcept {}
};

struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    // Only a step after the one it waited in (or after) resumes it.
    h.promise().wait = WaitKind::physics_step;
  }
  void await_resume() const noexcept {}
};

inline NextFrame next_frame() {
  return {};
}
inline WaitSeconds wait_seconds(float seconds) {
  return {seconds};
}
inline NextPhysicsStep next_physics_step() {
  return {};
}

}  // namespace wf
