#pragma once
// Keeping a single instance of a component across scene loads: the first one
// claims `instance` and its object moves into the persistent scene; a later
// one, while the first is alive, is a duplicate and its object is destroyed
// at the end of the frame. Components differ in two steps, chosen here:
//
//   keep_before_checking  the object moves into the persistent scene before
//                         the check, so a duplicate goes from there
//   switch_off_duplicate  a duplicate's object is switched off at once, so
//                         nothing more on it wakes before it goes
//
// Call it first thing in the component's creation step:
//
//   if (!wf::keep_single_instance(instance, *this)) return;

#include "wf/core/component.h"
#include "wf/core/object.h"
#include "wf/core/ref.h"

namespace wf {

struct SingleInstanceSteps {
  bool keep_before_checking = false;
  bool switch_off_duplicate = false;
};

namespace detail {
// Runs the steps on `candidate`'s object; true when it is to be the instance.
bool settle_single_instance(Component& candidate, bool another_is_kept, SingleInstanceSteps steps);
}  // namespace detail

// The instance is the component. True when `candidate` is (now) the instance.
template <typename T>
bool keep_single_instance(Ref<T>& instance, T& candidate, SingleInstanceSteps steps = {}) {
  const T* kept = instance.get();
  if (!detail::settle_single_instance(candidate, kept != nullptr && kept != &candidate, steps))
    return false;
  instance = &candidate;
  return true;
}

// The instance is the component's object.
inline bool keep_single_instance(ObjectRef& instance, Component& candidate,
                                 SingleInstanceSteps steps = {}) {
  const Object* kept = instance.get();
  if (!detail::settle_single_instance(candidate, kept != nullptr && kept != &candidate.object(),
                                      steps))
    return false;
  instance = candidate.object().ref();
  return true;
}

}  // namespace wf
