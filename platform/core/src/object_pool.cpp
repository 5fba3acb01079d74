// Scene objects are allocated from one pool of equal blocks, handed out in
// address order: objects made one after another (a figure's joints, a herd
// spawned in a loop) lie side by side, so a frame that walks them in the
// order they were made reads memory in order and the prefetcher keeps up,
// where the general heap would scatter them between their names, children
// lists and components.
//
// Objects may be made on a loading worker, so the pool takes a lock. Its
// blocks are kept for the process's life and reused, as the heap would.
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "wf/core/object.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define WF_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define WF_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define WF_POISON(p, n) ((void)(p), (void)(n))
#define WF_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace wf {

namespace {

constexpr std::size_t kBlockObjects = 256;

struct alignas(Object) Place {
  std::byte bytes[sizeof(Object)];
};

class ObjectPool {
 public:
  void* take() {
    const std::lock_guard lock(mutex_);
    if (free_ == nullptr) refill();
    Free* place = free_;
    WF_UNPOISON(place, sizeof(Place));  // a freed place is poisoned until taken
    free_ = place->next;
    return place;
  }

  void give(void* p) {
    const std::lock_guard lock(mutex_);
    auto* place = static_cast<Free*>(p);
    place->next = free_;
    free_ = place;
    WF_POISON(place, sizeof(Place));
  }

 private:
  struct Free {
    Free* next;
  };

  void refill() {
    blocks_.push_back(std::make_unique<Place[]>(kBlockObjects));
    Place* block = blocks_.back().get();
    // Threaded back to front, so the block is handed out in address order.
    for (std::size_t i = kBlockObjects; i-- > 0;) {
      auto* place = reinterpret_cast<Free*>(block + i);
      place->next = free_;
      free_ = place;
      WF_POISON(place, sizeof(Place));
    }
  }

  std::mutex mutex_;
  Free* free_ = nullptr;
  std::vector<std::unique_ptr<Place[]>> blocks_;
};

// Never destroyed: an engine held in a static may outlive any other static.
ObjectPool& pool() {
  static auto* const objects = new ObjectPool;  // NOLINT(cppcoreguidelines-owning-memory)
  return *objects;
}

}  // namespace

void* Object::operator new(std::size_t size) {
  return size == sizeof(Place) ? pool().take() : ::operator new(size);
}

void Object::operator delete(void* object, std::size_t size) noexcept {
  if (size == sizeof(Place)) {
    pool().give(object);
  } else {
    ::operator delete(object);
  }
}

}  // namespace wf
