// The pool that routine frames are allocated from: size classes of 64 bytes,
// each a free list refilled in blocks. Routines are started and ended on the
// main thread; the pool is per thread all the same, to stay safe if not.
#include <array>
#include <memory>
#include <new>
#include <vector>

#include "wf/core/routine.h"

namespace wf {

namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 16;  // frames up to 1 KiB; larger go to the heap
constexpr std::size_t kBlockFrames = 64;

struct FreeFrame {
  FreeFrame* next;
};

// Blocks start on a cache line, so a frame of one grain takes one line, not two.
struct alignas(kGrain) Grain {
  std::byte bytes[kGrain];
};

class FramePool {
 public:
  void* take(std::size_t size) {
    const std::size_t c = (size + kGrain - 1) / kGrain - 1;
    if (c >= kClasses) return ::operator new(size);
    if (free_[c] == nullptr) refill(c);
    FreeFrame* frame = free_[c];
    free_[c] = frame->next;
    return frame;
  }

  void give(void* p, std::size_t size) {
    const std::size_t c = (size + kGrain - 1) / kGrain - 1;
    if (c >= kClasses) {
      ::operator delete(p);
      return;
    }
    auto* frame = static_cast<FreeFrame*>(p);
    frame->next = free_[c];
    free_[c] = frame;
  }

 private:
  void refill(std::size_t c) {
    const std::size_t frame_size = (c + 1) * kGrain;
    blocks_.push_back(std::make_unique<Grain[]>((c + 1) * kBlockFrames));
    auto* block = reinterpret_cast<std::byte*>(blocks_.back().get());
    // Threaded back to front so frames are handed out in address order.
    for (std::size_t i = kBlockFrames; i-- > 0;) {
      auto* frame = reinterpret_cast<FreeFrame*>(block + i * frame_size);
      frame->next = free_[c];
      free_[c] = frame;
    }
  }

  std::array<FreeFrame*, kClasses> free_{};
  std::vector<std::unique_ptr<Grain[]>> blocks_;
};

FramePool& pool() {
  thread_local FramePool frames;
  return frames;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  return pool().take(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  pool().give(frame, size);
}

}  // namespace wf
