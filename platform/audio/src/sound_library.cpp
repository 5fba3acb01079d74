/*
 * Turns registered recipes into clips, each made once and then shared. The constructor collects
 * the recipes; after that the background worker, find or finish_making makes whichever entry it
 * reaches while still waiting. An entry's state, guarded by mutex_, goes from waiting through
 * making to made, and made_ wakes threads waiting for that.
 */
#include "wf/audio/sound_library.h"

#include <algorithm>

#include "wf/audio/sound_recipe.h"

namespace wf::audio {

// A function-local static exists from the first call, so registration during static initialisation
// works in any order. Families added after a library is built are not in it.
std::vector<SoundFamily>& registered_sound_families() {
  static std::vector<SoundFamily> families;
  return families;
}

SoundLibrary::SoundLibrary() {
  for (const SoundFamily family : registered_sound_families()) {
    for (SoundRecipe& sound : family()) {
      // emplace keeps the first recipe when two share a name.
      entries_.emplace(std::move(sound.name), Entry{std::move(sound.make), nullptr});
    }
  }
}

void SoundLibrary::make_all_in_background() {
  if (worker_.joinable()) return;
  worker_ = std::jthread([this](const std::stop_token& stop) { make_all(stop); });
}

// The jthread asks its worker to stop and joins it; make_all checks between clips, so this can
// wait for one recipe to finish.
SoundLibrary::~SoundLibrary() = default;

void SoundLibrary::make_all(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  for (auto& [name, entry] : entries_) {
    if (stop.stop_requested()) return;
    if (entry.state != State::waiting) continue;
    make_clip(name, entry, lock);
  }
}

// Enter with the lock held; it is held again on return. Marking the entry first makes other
// threads wait for it rather than run the recipe again, and unlocking lets them fetch other clips
// meanwhile.
void SoundLibrary::make_clip(const std::string& name, Entry& entry,
                             std::unique_lock<std::mutex>& lock) {
  entry.state = State::making;
  const std::function<std::vector<float>()> recipe = entry.make;
  lock.unlock();
  auto clip = std::make_shared<const SoundClip>(name, recipe());
  lock.lock();
  // A clip added under the name meanwhile wins.
  if (entry.state == State::making) {
    entry.clip = std::move(clip);
    entry.state = State::made;
  }
  made_.notify_all();
}

std::shared_ptr<const SoundClip> SoundLibrary::find(std::string_view name) {
  std::unique_lock lock(mutex_);
  const auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  Entry& entry = it->second;
  // Asked for before the worker came to it: made here, once.
  if (entry.state == State::waiting) make_clip(it->first, entry, lock);
  made_.wait(lock, [&entry] { return entry.state == State::made; });
  return entry.clip;
}

void SoundLibrary::add(std::shared_ptr<const SoundClip> clip) {
  const std::lock_guard lock(mutex_);
  const std::string name = clip->name();
  Entry& entry = entries_[name];
  entry.clip = std::move(clip);
  entry.state = State::made;
  made_.notify_all();
}

std::vector<std::string> SoundLibrary::names() const {
  const std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& [name, entry] : entries_) out.push_back(name);
  return out;
}

// Taking the lock as a parameter shows that the caller holds mutex_; the overload without it locks
// for itself, so must not be called under the lock.
bool SoundLibrary::all_made(const std::unique_lock<std::mutex>& /*lock*/) const {
  return std::all_of(entries_.begin(), entries_.end(),
                     [](const auto& entry) { return entry.second.state == State::made; });
}

bool SoundLibrary::all_made() const {
  const std::unique_lock lock(mutex_);
  return all_made(lock);
}

bool SoundLibrary::making_in_background() const {
  const std::unique_lock lock(mutex_);
  return worker_.joinable() && !all_made(lock);
}

void SoundLibrary::finish_making() {
  std::unique_lock lock(mutex_);
  for (auto& [name, entry] : entries_) {
    if (entry.state == State::waiting) make_clip(name, entry, lock);
  }
  // Entries the worker is still making were skipped above; wait for those.
  made_.wait(lock, [&] { return all_made(lock); });
}

}  // namespace wf::audio
