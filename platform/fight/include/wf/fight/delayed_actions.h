#pragma once
// Actions to run once, later, in game time. An action runs in the first
// frame whose game time has reached its due time, and never in the frame it
// was added in, so even a delay of zero means "next frame". Actions due in
// the same frame run in the order they were added; an action may add more.

#include <cstdint>
#include <functional>
#include <vector>

namespace wf::fight {

class DelayedActions {
 public:
  void add(std::function<void()> action, double due, std::uint64_t frame);
  // Runs what is due in `frame` at game time `now`.
  void run_due(double now, std::uint64_t frame);
  std::size_t size() const { return waiting_.size(); }
  void clear() { waiting_.clear(); }

 private:
  struct Waiting {
    std::function<void()> action;
    double due;
    std::uint64_t added_in_frame;
  };
  std::vector<Waiting> waiting_;
};

}  // namespace wf::fight
