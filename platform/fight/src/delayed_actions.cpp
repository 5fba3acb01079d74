/*
 * Keeps callbacks until their due time and runs them earliest first, at the soonest in the frame
 * after they were added.
 */
#include "wf/fight/delayed_actions.h"

#include <algorithm>

#include "wf/core/time.h"

namespace wf::fight {

void DelayedActions::add(std::function<void()> action, double due, std::uint64_t frame) {
  if (action) waiting_.push_back({std::move(action), due, frame});
}

void DelayedActions::run_due(double now, std::uint64_t frame) {
  const auto is_due = [&](const Waiting& w) {
    return w.added_in_frame < frame && w.due <= now + kTimeTolerance;
  };
  // Most frames run nothing: those allocate nothing either.
  if (std::none_of(waiting_.begin(), waiting_.end(), is_due)) return;
  std::vector<Waiting> due;
  std::vector<Waiting> later;
  for (Waiting& w : waiting_) (is_due(w) ? due : later).push_back(std::move(w));
  // The waiting list is settled before any action runs, so an action can add new ones without
  // disturbing the loop.
  waiting_ = std::move(later);
  std::stable_sort(due.begin(), due.end(),
                   [](const Waiting& a, const Waiting& b) { return a.due < b.due; });
  for (const Waiting& w : due) w.action();
}

}  // namespace wf::fight
