#pragma once
// A resumable routine that can be stopped from outside: each step first
// asks whether Stop() was called and then ends, else runs one step of the
// wrapped routine (a step function that returns whether it goes on). One
// step per frame; the first runs at once.

#include <functional>
#include <memory>

#include "wf/core/component.h"
#include "wf/core/routine.h"

namespace game {

class UICoroutine {
 public:
  // Starts at once on `behaviour`, which runs it.
  UICoroutine(wf::Component& behaviour, std::function<bool()> enumerator);

  void Stop();

  wf::RoutineHandle coroutine;  // the engine's handle of the running routine

 private:
  struct Steps {
    bool stop = false;
    std::function<bool()> enumerator;
  };
  static wf::Routine Run(std::shared_ptr<Steps> steps);

  std::shared_ptr<Steps> steps_;
};

}  // namespace game
