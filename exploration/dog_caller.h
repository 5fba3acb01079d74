#pragma once
// Calling the dog: E held while the 3-unit ray finds the object named "dog"
// calls it once per hold, so that its answer (it starts to follow, it
// barks) plays through instead of starting again every frame.

namespace wf {
class Object;
}

namespace game {

class DogCaller {
 public:
  // Every frame in which the look ahead runs; `dog` is the dog in reach.
  void look(wf::Object* dog, bool use_held);

 private:
  bool calling_ = false;  // E held at the dog on the last look
};

}  // namespace game
