#pragma once
// Sound clips by name, made from the registered recipes (sound_recipe.h)
// the first time each is asked for. A host calls make_all_in_background()
// at start, so that a worker makes them while the splash loads and the main
// thread never synthesises inside a frame: a background scene load started
// meanwhile has its loading worker help and does not finish before the last
// clip is made (the audio system's preparation of the scene). A clip asked
// for before the worker reached it is made at once by the caller, and one
// the worker is making is waited for. Clips made elsewhere (tests, tools)
// can be added under their own names.

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "wf/audio/sound_clip.h"

namespace wf::audio {

class SoundLibrary {
 public:
  SoundLibrary();
  ~SoundLibrary();
  SoundLibrary(const SoundLibrary&) = delete;
  SoundLibrary& operator=(const SoundLibrary&) = delete;

  // The clip, or null for a name the library does not know.
  std::shared_ptr<const SoundClip> find(std::string_view name);
  // Adds (or replaces) a clip under its own name.
  void add(std::shared_ptr<const SoundClip> clip);
  std::vector<std::string> names() const;
  // Starts the worker that makes every clip not made yet; once.
  void make_all_in_background();
  // Whether every clip has been made.
  bool all_made() const;
  // Whether the background worker was started and has clips left to make.
  bool making_in_background() const;
  // Makes the clips nobody has started on the calling thread, beside the
  // background worker, and returns once every clip is made.
  void finish_making();

 private:
  enum class State { waiting, making, made };
  struct Entry {
    std::function<std::vector<float>()> make;
    std::shared_ptr<const SoundClip> clip;
    State state = State::waiting;
  };
  void make_all(const std::stop_token& stop);
  bool all_made(const std::unique_lock<std::mutex>& lock) const;
  // Makes one clip with the lock released, then stores it.
  void make_clip(const std::string& name, Entry& entry, std::unique_lock<std::mutex>& lock);

  mutable std::mutex mutex_;
  std::condition_variable made_;
  std::map<std::string, Entry, std::less<>> entries_;
  std::jthread worker_;  // last: it stops and joins before the entries go
};

}  // namespace wf::audio
