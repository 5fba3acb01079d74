#pragma once
// SIGTERM and SIGINT, taken as a request to stop: the run ends after its
// frame and closes as it would at its end, with the final save.

namespace wf::host {

class StopSignals {
 public:
  // Catches both signals until destroyed; then their former handling returns.
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Whether either signal arrived since construction.
  bool requested() const;
};

}  // namespace wf::host
