/*
 * Registers the component type with an empty field description.
 */
#include "utilities/test1.h"

namespace game {

void Test1::describe(wf::TypeBuilder<Test1>&) {}
WF_REGISTER_COMPONENT(Test1);

}  // namespace game
