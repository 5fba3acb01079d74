/*
 * Receivers are called only on the change from not calling to calling; losing sight of the dog or
 * releasing E rearms it.
 */
#include "exploration/dog_caller.h"

#include "exploration/dog_call.h"
#include "wf/core/object.h"

namespace game {

void DogCaller::look(wf::Object* dog, bool use_held) {
  const bool calling = dog != nullptr && use_held;
  if (calling && !calling_) {
    for (const auto& component : dog->components()) {
      if (auto* receiver = dynamic_cast<DogCallReceiver*>(component.get())) {
        receiver->answer_player_call();
      }
    }
  }
  calling_ = calling;
}

}  // namespace game
