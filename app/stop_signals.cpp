/*
 * Turns the two signals into one atomic flag that the program polls through requested(), because a
 * signal handler may do little more than that.
 */
#include "stop_signals.h"

#include <signal.h>

#include <atomic>

namespace wf::host {

namespace {

std::atomic<bool> stop_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void note_stop(int /*signal*/) {
  stop_requested.store(true);
}

constexpr int kStopSignals[] = {SIGTERM, SIGINT};
struct sigaction former[2];

}  // namespace

StopSignals::StopSignals() {
  // Cleared before the handlers go in, so a signal caught during construction is not wiped out.
  stop_requested.store(false);
  struct sigaction action {};
  action.sa_handler = note_stop;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 2; ++i) ::sigaction(kStopSignals[i], &action, &former[i]);
}

StopSignals::~StopSignals() {
  for (int i = 0; i < 2; ++i) ::sigaction(kStopSignals[i], &former[i], nullptr);
}

bool StopSignals::requested() const {
  return stop_requested.load();
}

}  // namespace wf::host
