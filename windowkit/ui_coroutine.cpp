/*
 * Drives a step function through an engine routine. The routine shares ownership of Steps, so its
 * state outlives the UICoroutine object if necessary.
 */
#include "windowkit/ui_coroutine.h"

namespace game {

UICoroutine::UICoroutine(wf::Component& behaviour, std::function<bool()> enumerator)
    : steps_(std::make_shared<Steps>()) {
  steps_->enumerator = std::move(enumerator);
  coroutine = behaviour.start_routine(Run(steps_));
}

void UICoroutine::Stop() {
  steps_->stop = true;
}

wf::Routine UICoroutine::Run(std::shared_ptr<Steps> steps) {
  while (!steps->stop && steps->enumerator()) co_await wf::next_frame();
}

}  // namespace game
