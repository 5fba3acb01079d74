/*
 * Settles whether a candidate stays as the single instance: either its object is kept across loads
 * and the result is true, or the object is destroyed and the result is false.
 */
#include "wf/core/single_instance.h"

#include "wf/core/engine.h"

namespace wf::detail {

bool settle_single_instance(Component& candidate, bool another_is_kept, SingleInstanceSteps steps) {
  Engine& engine = wf::engine();
  Object& object = candidate.object();
  // Here even a duplicate is kept first, and destroyed afterwards.
  if (steps.keep_before_checking) engine.keep_across_loads(object);
  if (another_is_kept) {
    if (steps.switch_off_duplicate) object.set_active(false);
    engine.destroy(object);
    return false;
  }
  if (!steps.keep_before_checking) engine.keep_across_loads(object);
  return true;
}

}  // namespace wf::detail
